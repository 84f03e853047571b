#pragma once

#include "engine/core/component.h"
#include "engine/tween/tweens.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// A motion set on an object in content (a pulse, a bob, a spin, a blink). Enabled and not paused,
// the motion plays; paused, it freezes where it is; disabled (or its object deactivated), it stops
// and puts back the rest pose: the animated property as it was when the component was enabled.
// Each enable starts the motion afresh, delay included. The default ease suits a ping-pong.
class TweenComponent : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::InOutSine;
    LoopType loop = LoopType::PingPong;
    bool paused = false;

    // True while the motion runs (paused included).
    bool playing() const { return motion_.running(); }

protected:
    void onEnable() override;
    void onDisable() override;

    virtual void saveRest(GameObject& object) = 0;
    virtual void restoreRest(GameObject& object) = 0;
    virtual TweenRef startMotion(Tweens& tweens, GameObject& object, TweenOptions options) = 0;

private:
    TweenRef motion_;
};

// Scale ping-pong between the rest scale and the rest scale times `scale` (x and y; z kept).
class PulseTween : public TweenComponent {
public:
    glm::vec2 scale{1.1f, 1.1f};

protected:
    void saveRest(GameObject& object) override { rest_ = object.localScale(); }
    void restoreRest(GameObject& object) override { object.setLocalScale(rest_); }
    TweenRef startMotion(Tweens& tweens, GameObject& object, TweenOptions options) override;

private:
    glm::vec3 rest_{1.0f};
};

// Relative move ping-pong by `offset` along the object's own axes (canvas pixels on a UI element).
class BobTween : public TweenComponent {
public:
    glm::vec3 offset{0.0f, 0.2f, 0.0f};

protected:
    void saveRest(GameObject& object) override { rest_ = object.localPosition(); }
    void restoreRest(GameObject& object) override { object.setLocalPosition(rest_); }
    TweenRef startMotion(Tweens& tweens, GameObject& object, TweenOptions options) override;

private:
    glm::vec3 rest_{0.0f};
};

// Turns by `degrees` about the object's z axis each cycle; by default a steady full turn a second.
class RotateTween : public TweenComponent {
public:
    RotateTween()
    {
        ease = EaseType::Linear;
        loop = LoopType::Loop;
    }
    float degrees = 360.0f;

protected:
    void saveRest(GameObject& object) override { rest_ = object.localRotation(); }
    void restoreRest(GameObject& object) override { object.setLocalRotation(rest_); }
    TweenRef startMotion(Tweens& tweens, GameObject& object, TweenOptions options) override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Alpha ping-pong of the object's tint (sprite, sprite mesh or UI image) between rest and `alpha`.
class FadeTween : public TweenComponent {
public:
    float alpha = 0.0f;

protected:
    void saveRest(GameObject& object) override;
    void restoreRest(GameObject& object) override;
    TweenRef startMotion(Tweens& tweens, GameObject& object, TweenOptions options) override;

private:
    float rest_ = 1.0f;
};

} // namespace eng
