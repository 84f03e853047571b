/*
 * Turns a click into the button's listeners and bindings, and its state into a tint and a press
 * scale.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

#include <nlohmann/json.hpp>

namespace eng {

void Button::bind(GameObject& target, std::string operation, std::vector<Value> arguments)
{
    clickBindings.push_back(Binding{Handle<GameObject>(target), std::move(operation), std::move(arguments)});
}

void Button::click()
{
    if (canClick()) {
        runListeners(*this, "click", clickListeners, clickBindings);
    }
}

Graphic* Button::target() const
{
    if (Graphic* graphic = targetGraphic.get()) {
        return graphic;
    }
    // Still null when the object has no graphic of its own, so callers must check.
    return gameObject().get<Graphic>();
}

Color Button::stateTint(bool acceptingInput) const
{
    // Order sets priority: not interactable beats waiting, and waiting beats pressed.
    if (!interactable) {
        return colors.disabled;
    }
    if (!acceptingInput) {
        return colors.waiting;
    }
    return pressed_ ? colors.pressed : colors.normal;
}

void Button::advanceFeedback(float deltaTime)
{
    // Copied on each advance so that a pressedScale changed at run time reaches the spring.
    spring_.pressedScale = pressedScale;
    spring_.advance(deltaTime, pressed_ && pressFeedback && canClick());
}

void Button::onDisable()
{
    pressed_ = false;
    spring_ = PressSpring{};
}

void Button::describe(nlohmann::json& fields) const
{
    fields["interactable"] = interactable;
    fields["enabled"] = enabled();
    fields["feedbackScale"] = spring_.factor();
}

} // namespace eng
