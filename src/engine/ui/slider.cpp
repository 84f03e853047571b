/*
 * Keeps a slider's number, its visuals and its listeners in step. The setters and a finger's press
 * all end in set(), which clamps the value, moves the fill and the knob, and then tells the
 * listeners and bindings. follow() gets there by turning a screen point into a fraction of the
 * range. The visuals change anchors alone, so the layout works out the final pixels.
 */
#include "engine/ui/slider.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
int axisOf(SliderDirection direction)
{
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool reversed(SliderDirection direction)
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}
} // namespace

float Slider::clampToRange(float value) const
{
    // std::clamp needs its low bound first, so a slider with minValue 10 and maxValue 0 still
    // accepts 0 to 10.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float clamped = std::clamp(value, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::setValue(float value)
{
    set(value, true);
}

void Slider::setValueWithoutNotify(float value)
{
    set(value, false);
}

void Slider::set(float value, bool notify)
{
    // Read through value(), so a stored number left outside a changed range is compared as it
    // reads now.
    float before = this->value();
    value_ = clampToRange(value);
    updateVisuals();
    if (!notify || value_ == before) {
        return;
    }
    float now = value_;
    // Runs from a copy, so a listener may add or remove listeners during the loop. They all get
    // the value set here, even if one of them sets the slider again.
    auto listeners = valueChangedListeners;
    for (auto& listener : listeners) {
        if (listener) {
            engine().dispatch(*this, "value changed", [&] { listener(now); });
        }
    }
    auto bindings = valueChangedBindings;
    for (auto& binding : bindings) {
        engine().dispatch(*this, "value changed " + binding.operation, [&] { binding.run({Value(now)}); });
    }
}

float Slider::normalizedValue() const
{
    if (minValue == maxValue) {
        return 0.0f;
    }
    // The signs cancel on an inverted range: from 10 down to 0, value 4 gives -6 / -10 = 0.6.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float fraction)
{
    setValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::updateVisuals()
{
    int axis = axisOf(direction);
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        if (reversed(direction)) {
            // At t 0.25 the fill spans 0.75 to 1 of its parent.
            fill->anchorMin[axis] = 1.0f - t;
        } else {
            fill->anchorMax[axis] = t;
        }
    }
    if (RectTransform* knob = handleRect.get()) {
        float at = reversed(direction) ? 1.0f - t : t;
        knob->anchorMin = {0.0f, 0.0f};
        knob->anchorMax = {1.0f, 1.0f};
        knob->anchorMin[axis] = at;
        knob->anchorMax[axis] = at;
    }
}

void Slider::follow(glm::vec2 screen)
{
    GameObject* area = &gameObject();
    if (RectTransform* knob = handleRect.get(); knob != nullptr && knob->gameObject().parent() != nullptr) {
        area = knob->gameObject().parent();
    } else if (RectTransform* fill = fillRect.get();
               fill != nullptr && fill->gameObject().parent() != nullptr) {
        area = fill->gameObject().parent();
    }
    auto rect = UiSystem::of(engine()).screenRect(*area);
    if (!rect) {
        return;
    }
    int axis = axisOf(direction);
    float t = 0.0f;
    if (axis == 0) {
        t = rect->width > 0.0f ? (screen.x - rect->x) / rect->width : 0.0f;
    } else {
        // Screen y grows downwards; the slider's value grows upwards.
        t = rect->height > 0.0f ? (rect->y + rect->height - screen.y) / rect->height : 0.0f;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // Goes through setValue(), so holding the finger still does not notify again.
    setNormalizedValue(reversed(direction) ? 1.0f - t : t);
}

void Slider::describe(nlohmann::json& fields) const
{
    fields["value"] = value();
    fields["interactable"] = interactable;
}

} // namespace eng
