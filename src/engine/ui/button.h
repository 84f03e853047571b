#pragma once

#include "engine/core/component.h"
#include "engine/tween/press_spring.h"
#include "engine/ui/binding.h"
#include "engine/ui/graphic.h"

#include <functional>
#include <vector>

namespace eng {

// The tints a button lays over its target graphic to show its state.
struct ButtonColors {
    Color normal = Color::white();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // While no event system takes UI input (a scene is on its way), so nothing looks tappable that is not.
    Color waiting{0.8f, 0.8f, 0.84f, 1.0f};
};

// A UI button. A press on it (on its raycast target or on a child's) that is released over it clicks:
// its listeners run, then its bindings, each inside the guard. A button that is disabled or not
// interactable does not click; one that is not interactable still catches the press and shows the
// disabled tint. While held with the finger over it, it shows the pressed tint. A press that turns
// into a drag of a scroll view around it does not click.
//
// Press feedback, so a tap is answered at once whatever the click leads to: a button that can click
// shrinks towards `pressedScale` from the frame it is pressed and, once let go, springs back to its
// size with a small overshoot. The factor is drawn (the button and everything under it scale about its
// pivot) and hit-tested, but it never touches the transform, so tweens and layouts keep theirs.
// `pressSound` asks the UI system's press listener (the game's click) to answer the press too.
class Button : public Component {
public:
    bool interactable = true;
    bool pressFeedback = true;
    bool pressSound = true;
    float pressedScale = 0.9f;
    // The graphic the state tints; the graphic on the button's own object when empty.
    Handle<Graphic> targetGraphic;
    ButtonColors colors;
    std::vector<std::function<void()>> clickListeners;
    std::vector<Binding> clickBindings;
    // Run once when a press on the button that can click moves off its rect (something dragged off a
    // tray); that press then ends without a click. A button without them just stops looking pressed.
    std::vector<std::function<void()>> dragOutListeners;

    void onClick(std::function<void()> listener) { clickListeners.push_back(std::move(listener)); }
    void onDragOut(std::function<void()> listener) { dragOutListeners.push_back(std::move(listener)); }
    // Content's binding: run `operation` on `target` with `arguments` on every click.
    void bind(GameObject& target, std::string operation, std::vector<Value> arguments = {});

    bool canClick() const { return interactable && isActiveAndEnabled(); }
    // Clicks as a finger would: nothing when it cannot click.
    void click();
    // Held by a finger that is over it.
    bool pressed() const { return pressed_; }
    // The press feedback's factor now: 1 at rest.
    float feedbackScale() const { return spring_.factor(); }

    void describe(nlohmann::json& fields) const override;

protected:
    // A button switched off mid-press comes back at rest.
    void onDisable() override;

private:
    friend class UiSystem;
    Graphic* target() const;
    Color stateTint(bool acceptingInput = true) const;
    void advanceFeedback(float deltaTime);
    bool pressed_ = false;
    PressSpring spring_;
};

} // namespace eng
