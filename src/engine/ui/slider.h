#pragma once

#include "engine/core/component.h"
#include "engine/ui/binding.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by dragging along the slider. The value is clamped to
// the range when set and reads back clamped (also after the range changes); whole-number sliders round
// it. A change of value runs the listeners, then the bindings with the new value appended as a float
// argument. The fill's anchors stretch from the start up to the value; the knob's anchors sit at it.
// A finger sets the value where it presses and follows while held, measured across the knob's
// parent rect (else the fill's parent, else the slider's own rect).
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    std::vector<std::function<void(float)>> valueChangedListeners;
    std::vector<Binding> valueChangedBindings;

    void onValueChanged(std::function<void(float)> listener)
    {
        valueChangedListeners.push_back(std::move(listener));
    }

    float value() const { return clampToRange(value_); }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range (0 at minValue).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    // Places the fill and the knob for the current value (the UI system also does this every late update).
    void updateVisuals();

    void describe(nlohmann::json& fields) const override;

private:
    friend class UiSystem;
    float clampToRange(float value) const;
    void set(float value, bool notify);
    // Sets the value from a finger at `screen`.
    void follow(glm::vec2 screen);

    float value_ = 0.0f;
};

} // namespace eng
