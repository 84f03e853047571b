/*
 * Runs value animations as a list of entries, each holding two functions: begin captures the start
 * value once the delay is over, and apply writes the value for the eased progress. The public
 * starters build that pair and pass it to add(), which returns a TweenRef sharing a small state
 * block with the entry. animate() advances the entries in start order and erases the ended ones
 * after the walk. Stopping only sets a flag in the shared state, so the list does not change while
 * it is being walked.
 */
#include "engine/tween/tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace {

// Exact at both ends (t = 0 gives a, t = 1 gives b), and follows an ease past them.
template <class T> T blend(const T& a, const T& b, float t)
{
    // a + (b - a) can miss b through rounding: in float, a = 100000000 and b = 1 gives 0.
    // Returning b itself keeps the promised exact end.
    if (t == 1.0f) {
        return b;
    }
    return a + (b - a) * t;
}

// A UI element's relative moves are in canvas pixels, the units its layout is written in: a world unit
// spans about two hundred of them, so an offset taken as world units throws the element off screen.
glm::vec3 worldUnitsPerOffsetUnit(const GameObject& target)
{
    // With a canvas scale of 0.005, an offset of 20 pixels becomes 0.1 world units. An element
    // without a canvas falls through to plain world units.
    if (target.get<RectTransform>() != nullptr) {
        if (Canvas* canvas = UiSystem::canvasOf(target)) {
            return canvas->gameObject().lossyScale();
        }
    }
    return glm::vec3(1.0f);
}

} // namespace

void TweenRef::stop()
{
    if (state_) {
        state_->stopped = true;
    }
}

// The pointer leads into the component itself, so use it at once and look it up again later
// instead of keeping it.
Color* tintOf(GameObject& object)
{
    if (auto* sprite = object.get<SpriteRenderer>()) {
        return &sprite->color;
    }
    if (auto* mesh = object.get<SpriteMesh>()) {
        return &mesh->color;
    }
    if (auto* graphic = object.get<Graphic>()) {
        return &graphic->color;
    }
    return nullptr;
}

Tweens& Tweens::of(Engine& engine)
{
    return engine.use<Tweens>();
}

// If frame 7 was the last one animated, a tween added in frame 8 before its animation phase must
// not be charged for frame 8's time. One added during or after that phase needs no wait, as its
// first advance comes in frame 9 anyway.
TweenRef Tweens::add(GameObject& object, TweenOptions options, EaseType defaultEase,
                     std::function<bool(GameObject&)> begin, std::function<bool(GameObject&, float)> apply)
{
    auto entry = std::make_unique<Entry>();
    entry->target = Handle<GameObject>(object);
    entry->ease = options.ease.value_or(defaultEase);
    entry->options = std::move(options);
    entry->begin = std::move(begin);
    entry->apply = std::move(apply);
    entry->state = std::make_shared<detail::TweenState>();
    // Started in this frame before the animation phase: this frame's time went by before it existed.
    entry->waitsForNextFrame = engine_.frameCount() > lastAnimatedFrame_;
    TweenRef ref(entry->state);
    entries_.push_back(std::move(entry));
    return ref;
}

TweenRef Tweens::moveTo(GameObject& object, glm::vec3 worldPoint, TweenOptions options)
{
    // Shared by both lambdas, because begin writes the value that apply reads and each
    // std::function owns its own copy of the captures. The other starters do the same.
    auto start = std::make_shared<glm::vec3>();
    return add(
        object, std::move(options), EaseType::Linear,
        [start](GameObject& target) {
            *start = target.position();
            return true;
        },
        [start, worldPoint](GameObject& target, float t) {
            target.setPosition(blend(*start, worldPoint, t));
            return true;
        });
}

TweenRef Tweens::moveBy(GameObject& object, glm::vec3 offset, TweenOptions options)
{
    struct Span {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };
    auto span = std::make_shared<Span>();
    return add(
        object, std::move(options), EaseType::Linear,
        [span, offset](GameObject& target) {
            glm::vec3 worldOffset = target.rotation() * (offset * worldUnitsPerOffsetUnit(target));
            glm::vec3 parentOffset = worldOffset;
            if (GameObject* parent = target.parent()) {
                // Turns the world offset into the parent's space. The 3x3 part leaves out the
                // parent's translation, which must not affect an offset; under a parent scaled by
                // 2, a world offset of 1 becomes a local one of 0.5.
                parentOffset = glm::inverse(glm::mat3(parent->worldMatrix())) * worldOffset;
            }
            span->from = target.localPosition();
            span->to = span->from + parentOffset;
            return true;
        },
        [span](GameObject& target, float t) {
            target.setLocalPosition(blend(span->from, span->to, t));
            return true;
        });
}

TweenRef Tweens::scaleTo(GameObject& object, glm::vec2 scale, TweenOptions options)
{
    auto start = std::make_shared<glm::vec2>();
    return add(
        object, std::move(options), EaseType::Linear,
        [start](GameObject& target) {
            *start = glm::vec2(target.localScale());
            return true;
        },
        [start, scale](GameObject& target, float t) {
            glm::vec2 xy = blend(*start, scale, t);
            // z is read afresh on each step, so a change made to it during the tween survives.
            target.setLocalScale({xy.x, xy.y, target.localScale().z});
            return true;
        });
}

TweenRef Tweens::rotateBy(GameObject& object, float degrees, TweenOptions options)
{
    auto start = std::make_shared<glm::quat>();
    return add(
        object, std::move(options), EaseType::Linear,
        [start](GameObject& target) {
            *start = target.localRotation();
            return true;
        },
        [start, degrees](GameObject& target, float t) {
            // The angle is blended as a number and applied to the saved start rotation. Blending
            // two quaternions could not show a 360 degree turn, whose ends look the same, and
            // adding small turns frame by frame would gather rounding errors.
            float angle = glm::radians(blend(0.0f, degrees, t));
            target.setLocalRotation(*start * glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
            return true;
        });
}

TweenRef Tweens::fadeTo(GameObject& object, float alpha, TweenOptions options)
{
    return fadeTo(object, tintOf, alpha, std::move(options));
}

TweenRef Tweens::fadeTo(GameObject& object, ColorAccess access, float alpha, TweenOptions options)
{
    auto start = std::make_shared<float>();
    return add(
        object, std::move(options), EaseType::OutQuad,
        [start, access](GameObject& target) {
            // An empty access function counts as nothing to tint. Returning false here ends the
            // tween before apply runs, which is why apply can call access without testing it.
            Color* color = access ? access(target) : nullptr;
            if (color == nullptr) {
                return false;
            }
            *start = color->a;
            return true;
        },
        [start, access, alpha](GameObject& target, float t) {
            // Fetched again on every step, since the component may have been removed after begin
            // and a stored pointer would then dangle.
            Color* color = access(target);
            if (color == nullptr) {
                return false;
            }
            color->a = blend(*start, alpha, t);
            return true;
        });
}

TweenRef Tweens::custom(GameObject& object, std::function<bool(GameObject&)> begin,
                        std::function<bool(GameObject&, float)> apply, TweenOptions options)
{
    return add(object, std::move(options), EaseType::Linear, std::move(begin), std::move(apply));
}

void Tweens::stopAll(GameObject& object)
{
    auto* tweens = object.engine().subsystem<Tweens>();
    if (tweens == nullptr) {
        return;
    }
    for (auto& entry : tweens->entries_) {
        if (entry->target.get() == &object) {
            entry->state->stopped = true;
        }
    }
}

// Ended entries stay listed until animate() erases them, so the list's size alone would count too
// many.
std::size_t Tweens::runningCount() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->state->stopped && !entry->state->ended && entry->target;
    }));
}

// The order of checks matters: a stop or a lost target ends the entry before any of its functions
// run, and a pause returns before time is added.
bool Tweens::advance(Entry& entry, float deltaTime)
{
    if (entry.state->stopped) {
        return false;
    }
    GameObject* target = entry.target.get();
    if (target == nullptr) {
        return false;
    }
    if (entry.waitsForNextFrame) {
        entry.waitsForNextFrame = false;
        // Only the time is dropped, not the step: a tween with no delay still begins now and
        // applies progress 0.
        deltaTime = 0.0f;
    }
    if (entry.options.pausedWhile && entry.options.pausedWhile()) {
        // Returning before the clock moves freezes the delay as well as the motion.
        return true;
    }
    entry.elapsed += deltaTime;
    const TweenOptions& options = entry.options;
    if (!entry.begun) {
        if (entry.elapsed < options.delay) {
            return true;
        }
        entry.begun = true;
        if (!entry.begin(*target)) {
            return false;
        }
    }
    bool finished = false;
    // Time beyond the delay counts towards the motion: with a delay of 0.5 and 0.6 elapsed, the
    // first applied step is already 0.1 s in.
    float progress = loopProgress(options.loop, entry.elapsed - options.delay, options.duration, finished);
    float eased = finished ? 1.0f : ease(entry.ease, progress);
    if (!entry.apply(*target, eased)) {
        return false;
    }
    if (finished) {
        // Set before the completion call, so a callback that asks running() gets false and can
        // start a follow-up.
        entry.state->ended = true;
        if (options.onComplete) {
            guarded(engine_.log(), "tween completion", options.onComplete);
        }
        return false;
    }
    return true;
}

void Tweens::animate(float deltaTime)
{
    // Recorded before the walk, so tweens started by callbacks below are not marked to wait and
    // take the full time of their first advance.
    lastAnimatedFrame_ = engine_.frameCount();
    // Tweens started by a completion call wait for the next frame.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are held by pointer, so this reference stays valid when a callback starts a
        // tween and the vector reallocates.
        Entry& entry = *entries_[i];
        if (!entry.state->ended && !advance(entry, deltaTime)) {
            // Also covers stopped tweens and lost targets, so their TweenRefs report that they no
            // longer run.
            entry.state->ended = true;
        }
    }
    // Erasing waits until the walk is over to keep the indices valid, and it preserves the order
    // of the rest, which decides whose write wins.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->state->ended; });
}

} // namespace eng
