/*
 * Ties one tween to the enabled time of a component. onEnable saves the rest pose before it asks
 * the subclass to start the tween, and onDisable stops the tween and then writes that pose back;
 * subclasses supply only the property that is saved, animated and restored.
 */
#include "engine/tween/tween_component.h"

namespace eng {

void TweenComponent::onEnable()
{
    GameObject& object = gameObject();
    saveRest(object);
    TweenOptions options;
    options.duration = duration;
    options.delay = delay;
    options.ease = ease;
    options.loop = loop;
    // Captures a handle rather than a bare this, because the tween keeps this function in its
    // options and can still be listed after the component is gone.
    options.pausedWhile = [self = Handle<TweenComponent>(this)] {
        TweenComponent* component = self.get();
        return component != nullptr && component->paused;
    };
    motion_ = startMotion(Tweens::of(engine()), object, std::move(options));
}

void TweenComponent::onDisable()
{
    // Stopping sets a flag that is checked before the next write, so this tween cannot overwrite
    // the restored pose.
    motion_.stop();
    motion_ = {};
    restoreRest(gameObject());
}

TweenRef PulseTween::startMotion(Tweens& tweens, GameObject& object, TweenOptions options)
{
    // Relative to rest: a rest scale of 2 with the default 1.1 aims at 2.2.
    return tweens.scaleTo(object, glm::vec2(rest_) * scale, std::move(options));
}

TweenRef BobTween::startMotion(Tweens& tweens, GameObject& object, TweenOptions options)
{
    return tweens.moveBy(object, offset, std::move(options));
}

TweenRef RotateTween::startMotion(Tweens& tweens, GameObject& object, TweenOptions options)
{
    return tweens.rotateBy(object, degrees, std::move(options));
}

void FadeTween::saveRest(GameObject& object)
{
    if (Color* color = tintOf(object)) {
        rest_ = color->a;
    }
}

void FadeTween::restoreRest(GameObject& object)
{
    if (Color* color = tintOf(object)) {
        color->a = rest_;
    }
}

TweenRef FadeTween::startMotion(Tweens& tweens, GameObject& object, TweenOptions options)
{
    return tweens.fadeTo(object, alpha, std::move(options));
}

} // namespace eng
