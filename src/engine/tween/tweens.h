#pragma once

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/tween/ease.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

// How one tween runs, written with designated initializers:
// `TweenOptions{.duration = 0.5f, .ease = EaseType::OutBack, .loop = LoopType::PingPong}`.
// Moves, scales and rotations ease linearly unless told otherwise; fades ease out (easeOutQuad).
struct TweenOptions {
    float duration = 1.0f;
    float delay = 0.0f;
    std::optional<EaseType> ease{};
    LoopType loop = LoopType::None;
    // Once, right after a tween that does not loop has set its end value; not when it is stopped
    // or its target goes.
    std::function<void()> onComplete{};
    // While this returns true the tween holds its place and its clock stands still.
    std::function<bool()> pausedWhile{};
};

namespace detail {
struct TweenState {
    bool stopped = false;
    bool ended = false;
};
} // namespace detail

// A started tween. Stopping leaves the value where it is; a default handle names no tween.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    void stop();
    // False once it finished, was stopped or lost its target.
    bool running() const { return state_ && !state_->ended && !state_->stopped; }

private:
    std::shared_ptr<detail::TweenState> state_;
};

// Where a fade reads and writes its colour; null when the object has nothing to tint.
using ColorAccess = std::function<Color*(GameObject&)>;

// The colour an object is tinted by: its SpriteRenderer's, else its SpriteMesh's, else its UI
// graphic's (Image, RawImage, Text).
Color* tintOf(GameObject& object);

// Value animation of objects, advanced in the animation phase.
//
// Tweens advance in the order they were started, so of two on one property the later one sets the
// value. A tween's clock starts with the frame after the one it was started in (as a sequence's wait
// does); the delay runs once, and the start values are read when it is over (on the first advance
// when there is none). A tween that does not loop ends on exactly its end value. A tween whose
// target was destroyed, or lost the component it tweens, ends silently.
class Tweens : public Subsystem {
public:
    static Tweens& of(Engine& engine);
    explicit Tweens(Engine& engine) : engine_(engine) {}

    // To a world point.
    TweenRef moveTo(GameObject& object, glm::vec3 worldPoint, TweenOptions options = {});
    // By `offset` along the object's own axes (right, up, forward) as they are when the move starts;
    // rotation only, scale does not stretch the offset. In world units, or in canvas pixels for a UI
    // element (one with a RectTransform under a canvas). Runs in the parent's space, so it rides along
    // when the parent moves.
    TweenRef moveBy(GameObject& object, glm::vec3 offset, TweenOptions options = {});
    // Local scale x and y to `scale`; z keeps its value.
    TweenRef scaleTo(GameObject& object, glm::vec2 scale, TweenOptions options = {});
    // About the object's own z axis, counter-clockwise, relative to its rotation at the start.
    TweenRef rotateBy(GameObject& object, float degrees, TweenOptions options = {});
    // Alpha of tintOf(object) (sprite, sprite mesh or UI graphic), or of whatever `access` returns.
    TweenRef fadeTo(GameObject& object, float alpha, TweenOptions options = {});
    TweenRef fadeTo(GameObject& object, ColorAccess access, float alpha, TweenOptions options = {});
    // Any property: `begin` reads the start values when the delay is over and returns false when the
    // target cannot be tweened; `apply` gets the eased progress (1 exactly at the end) and returns
    // false when the target lost what it tweens.
    TweenRef custom(GameObject& object, std::function<bool(GameObject&)> begin,
                    std::function<bool(GameObject&, float)> apply, TweenOptions options = {});

    // Stops every tween on the object, the ones of its tween components included.
    static void stopAll(GameObject& object);
    std::size_t runningCount() const;

    void animate(float deltaTime) override;

private:
    struct Entry {
        Handle<GameObject> target;
        TweenOptions options;
        EaseType ease = EaseType::Linear;
        std::function<bool(GameObject&)> begin;
        std::function<bool(GameObject&, float)> apply;
        std::shared_ptr<detail::TweenState> state;
        float elapsed = 0.0f;
        bool begun = false;
        bool waitsForNextFrame = false;
    };
    TweenRef add(GameObject& object, TweenOptions options, EaseType defaultEase,
                 std::function<bool(GameObject&)> begin, std::function<bool(GameObject&, float)> apply);
    // False when the entry is over.
    bool advance(Entry& entry, float deltaTime);

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    long long lastAnimatedFrame_ = 0;
};

} // namespace eng
