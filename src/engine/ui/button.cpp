#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"

#include <algorithm>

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
    return gameObject().get<Graphic>();
}

Color Button::stateTint(bool acceptingInput) const
{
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
    bool held = pressed_ && pressFeedback && canClick();
    if (held) {
        float step = (1.0f - pressedScale) * deltaTime / pressTime;
        feedback_ = std::max(pressedScale, feedback_ - step);
        sinceRelease_ = 0.0f;
    } else if (wasPressed_) {
        releasedFrom_ = feedback_;
        sinceRelease_ = 0.0f;
    }
    if (!held && sinceRelease_ < releaseTime) {
        sinceRelease_ = std::min(releaseTime, sinceRelease_ + deltaTime);
        feedback_ = releasedFrom_ + (1.0f - releasedFrom_) * ease(EaseType::OutBack, sinceRelease_ / releaseTime);
    }
    wasPressed_ = held;
}

void Button::describe(nlohmann::json& fields) const
{
    fields["interactable"] = interactable;
    fields["enabled"] = enabled();
    fields["feedbackScale"] = feedback_;
}

} // namespace eng
