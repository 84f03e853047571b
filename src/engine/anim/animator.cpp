/*
 * Plays keyframed clips on a game object and the objects below it. ClipBuilder gathers curves and
 * events into a clip, and an Animator keeps such clips as named states, entering one through Play,
 * a trigger, a transition or being enabled. AnimatorSystem then advances the active animators:
 * time moves on, events fire, a finished clip may hand over to another state, and last the current
 * clip's curves are written to their targets. Event handlers can change the state in the middle of
 * this, so entries_ counts entries and lets the running step notice that its state is over.
 */
#include "engine/anim/animator.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace eng {

ClipBuilder::ClipBuilder(std::string name, float length)
{
    clip_.name = std::move(name);
    clip_.length = length;
}

ClipBuilder& ClipBuilder::loop(bool looping)
{
    clip_.loop = looping;
    return *this;
}

// Shared by position, rotation and scale, with the fourth component left at 0. Keys are stored in
// the order given, and sampling needs them in ascending time.
ClipBuilder& ClipBuilder::vectorCurve(std::string path, AnimatedProperty property,
                                      const std::vector<std::pair<float, glm::vec3>>& keys,
                                      Interpolation interpolation)
{
    AnimationCurve curve{std::move(path), property, interpolation, {}};
    for (auto& [time, value] : keys) {
        curve.keys.push_back(Keyframe{time, glm::vec4(value, 0.0f), nullptr});
    }
    clip_.curves.push_back(std::move(curve));
    return *this;
}

ClipBuilder& ClipBuilder::position(std::string path, std::vector<std::pair<float, glm::vec3>> keys,
                                   Interpolation interpolation)
{
    return vectorCurve(std::move(path), AnimatedProperty::Position, keys, interpolation);
}

// Turns about z only: a key {0.5, 90} is stored as the Euler angles (0, 0, 90) at 0.5.
ClipBuilder& ClipBuilder::rotation(std::string path, std::vector<std::pair<float, float>> degrees,
                                   Interpolation interpolation)
{
    std::vector<std::pair<float, glm::vec3>> euler;
    for (auto& [time, z] : degrees) {
        euler.emplace_back(time, glm::vec3(0.0f, 0.0f, z));
    }
    return vectorCurve(std::move(path), AnimatedProperty::Rotation, euler, interpolation);
}

ClipBuilder& ClipBuilder::rotationEuler(std::string path, std::vector<std::pair<float, glm::vec3>> degrees,
                                        Interpolation interpolation)
{
    return vectorCurve(std::move(path), AnimatedProperty::Rotation, degrees, interpolation);
}

ClipBuilder& ClipBuilder::scale(std::string path, std::vector<std::pair<float, glm::vec3>> keys,
                                Interpolation interpolation)
{
    return vectorCurve(std::move(path), AnimatedProperty::Scale, keys, interpolation);
}

ClipBuilder& ClipBuilder::color(std::string path, std::vector<std::pair<float, Color>> keys,
                                Interpolation interpolation)
{
    AnimationCurve curve{std::move(path), AnimatedProperty::Color, interpolation, {}};
    for (auto& [time, value] : keys) {
        curve.keys.push_back(Keyframe{time, glm::vec4(value.r, value.g, value.b, value.a), nullptr});
    }
    clip_.curves.push_back(std::move(curve));
    return *this;
}

ClipBuilder& ClipBuilder::sprite(std::string path, std::vector<std::pair<float, SpriteRef>> keys)
{
    // Pictures cannot be blended, so the curve is stepped and the value vector stays unused.
    AnimationCurve curve{std::move(path), AnimatedProperty::Sprite, Interpolation::Stepped, {}};
    for (auto& [time, value] : keys) {
        curve.keys.push_back(Keyframe{time, glm::vec4(0.0f), value});
    }
    clip_.curves.push_back(std::move(curve));
    return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string operation, Value argument)
{
    clip_.events.push_back(AnimationEvent{time, std::move(operation), std::move(argument)});
    return *this;
}

namespace {

// Index of the last key at or before `time`, or -1 when `time` is before the first key.
int keyBefore(const AnimationCurve& curve, float time)
{
    // The scan runs to the end, so of several keys with the same time the last one wins.
    int found = -1;
    for (std::size_t i = 0; i < curve.keys.size(); ++i) {
        if (curve.keys[i].time <= time) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

} // namespace

// Holds the first value before the first key and the last value after the last key, and blends
// linearly in between unless the curve is stepped. With keys 0.85 at 0 and 1.04 at 0.15, time
// 0.075 gives t = 0.5 and so 0.945. A curve without keys yields zeros.
glm::vec4 sampleCurve(const AnimationCurve& curve, float time)
{
    if (curve.keys.empty()) {
        return glm::vec4(0.0f);
    }
    int before = keyBefore(curve, time);
    if (before < 0) {
        return curve.keys.front().value;
    }
    const Keyframe& from = curve.keys[static_cast<std::size_t>(before)];
    if (curve.interpolation == Interpolation::Stepped || before + 1 == static_cast<int>(curve.keys.size())) {
        return from.value;
    }
    const Keyframe& to = curve.keys[static_cast<std::size_t>(before) + 1];
    float span = to.time - from.time;
    // Guards the division when two keys share a time; the later key is then taken whole.
    float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    return t >= 1.0f ? to.value : from.value + (to.value - from.value) * t;
}

// The first state added becomes the default until one is added with isDefault set.
void Animator::addState(AnimationClip clip, bool isDefault)
{
    if (isDefault || defaultState.empty()) {
        defaultState = clip.name;
    }
    states.push_back(std::move(clip));
}

// Of states with the same name the first wins. The pointer leads into `states`, so do not keep it
// while that container changes.
const AnimationClip* Animator::clip(const std::string& name) const
{
    for (auto& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::hasState(const std::string& name) const
{
    return clip(name) != nullptr;
}

// Restarts the state from time 0 even if it is already playing. An unknown name is logged and
// leaves the current state running. On an inactive animator the request waits for onEnable, and a
// later request replaces an earlier one.
void Animator::Play(const std::string& state)
{
    // Called for its side effect: the system that advances animators is created on first use.
    AnimatorSystem::of(engine());
    if (!hasState(state)) {
        engine().log().warning("Animator.Play: State could not be found: " + state + " on " +
                               gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        pending_ = state;
        return;
    }
    enter(state);
}

// Follows the first matching transition in list order, where an empty `from` matches whatever
// state is current. A trigger that matches nothing is dropped, not remembered.
void Animator::SetTrigger(const std::string& trigger)
{
    for (auto& transition : transitions) {
        if (transition.trigger == trigger && (transition.from.empty() || transition.from == current_)) {
            Play(transition.to);
            return;
        }
    }
}

void Animator::enter(const std::string& state)
{
    // onEnable passes pending_ itself by reference, so this copy must be made before pending_ is
    // cleared.
    current_ = state;
    pending_.clear();
    time_ = 0.0f;
    startFired_ = false;
    ++entries_;
}

// Enabling does not resume where the animator left off: it enters the state requested meanwhile,
// or else the default from its start.
void Animator::onEnable()
{
    AnimatorSystem::of(engine());
    if (!pending_.empty()) {
        enter(pending_);
    } else if (!defaultState.empty()) {
        enter(defaultState);
    }
}

void Animator::advance(float deltaTime)
{
    advanceTime(deltaTime);
    // Looked up afresh because advanceTime may have changed the state; the new state's first pose
    // then shows in this same frame.
    if (const AnimationClip* playing = clip(current_)) {
        sample(*playing, time_);
    }
}

void Animator::advanceTime(float deltaTime)
{
    const AnimationClip* playing = clip(current_);
    if (playing == nullptr) {
        return;
    }
    float from = time_;
    float to = time_ + deltaTime;
    // An event may play another state, or this one afresh; what follows belongs to the old entry.
    const unsigned entry = entries_;
    auto fire = [&](float start, float end, bool includeStart) {
        for (auto& event : playing->events) {
            // The start is left out by default so that an event on a frame boundary fires once:
            // with steps 0 to 0.1 and 0.1 to 0.2, an event at 0.1 belongs to the first step.
            bool inside = includeStart ? event.time >= start && event.time <= end
                                       : event.time > start && event.time <= end;
            // Checked for each event, since the handler of the one before may have changed the
            // state or switched the object off.
            if (inside && entries_ == entry && gameObject().activeInHierarchy()) {
                std::vector<Value> args;
                // An event without an argument sends an empty list, not a list holding an empty
                // value.
                if (!std::holds_alternative<std::monostate>(event.argument)) {
                    args.push_back(event.argument);
                }
                gameObject().sendMessage(event.operation, args);
            }
        }
    };
    // Events at time 0 fire on the first advance of the state, once.
    fire(from, std::min(to, playing->length), !startFired_);
    startFired_ = true;
    if (entries_ != entry) {
        return;
    }
    if (to < playing->length) {
        time_ = to;
        return;
    }
    // The length check also keeps the loop below finite, as subtracting 0 would never bring the
    // time down.
    if (playing->loop && playing->length > 0.0f) {
        float wrapped = to;
        // One step may span several rounds. With length 1, time 0.75 and a step of 1.5, `to` is
        // 2.25: the call above covered the rest up to 1, then come a full round 0 to 1 and a last
        // part 0 to 0.25, where time_ ends.
        while (wrapped >= playing->length) {
            wrapped -= playing->length;
            fire(0.0f, std::min(wrapped, playing->length), true);
            if (entries_ != entry) {
                return;
            }
        }
        time_ = wrapped;
        return;
    }
    // A clip that does not loop stays at its end and holds its last pose. Time beyond the end is
    // not carried into the next state.
    time_ = playing->length;
    // True only in the step that reaches the end, so a finished clip looks for its follow-up once.
    if (from < playing->length) {
        for (auto& transition : transitions) {
            // An empty trigger marks a transition taken at the clip's end; here `from` must name
            // the state, with no wildcard as in SetTrigger.
            if (transition.trigger.empty() && transition.from == current_) {
                enter(transition.to);
                return;
            }
        }
    }
}

void Animator::sample(const AnimationClip& playing, float time)
{
    for (auto& curve : playing.curves) {
        if (curve.keys.empty()) {
            continue;
        }
        // Paths are resolved at each sample, and a curve whose target is not found is skipped
        // silently.
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().findPath(curve.path);
        if (target == nullptr) {
            continue;
        }
        switch (curve.property) {
        case AnimatedProperty::Position:
            target->setLocalPosition(glm::vec3(sampleCurve(curve, time)));
            break;
        case AnimatedProperty::Rotation:
            target->setLocalEulerDegrees(glm::vec3(sampleCurve(curve, time)));
            break;
        case AnimatedProperty::Scale:
            target->setLocalScale(glm::vec3(sampleCurve(curve, time)));
            break;
        case AnimatedProperty::Color:
            if (Color* color = tintOf(*target)) {
                glm::vec4 value = sampleCurve(curve, time);
                *color = Color{value.r, value.g, value.b, value.a};
            }
            break;
        case AnimatedProperty::Sprite: {
            // Before the first key keyBefore gives -1; the clamp shows the first picture, just as
            // sampleCurve holds the first value.
            int key = std::max(keyBefore(curve, time), 0);
            const SpriteRef& sprite = curve.keys[static_cast<std::size_t>(key)].sprite;
            if (auto* renderer = target->get<SpriteRenderer>()) {
                renderer->sprite = sprite;
            } else if (auto* image = target->get<Image>()) {
                image->sprite = sprite;
            }
        } break;
        }
    }
}

AnimatorSystem& AnimatorSystem::of(Engine& engine)
{
    if (auto* system = engine.subsystem<AnimatorSystem>()) {
        return *system;
    }
    // Tweens must take their turn first so that an animated property follows the clip.
    Tweens::of(engine);
    return engine.addSubsystem<AnimatorSystem>(engine);
}

void AnimatorSystem::animate(float deltaTime)
{
    // Handles are gathered before anything runs, because event handlers may create, destroy or
    // disable objects. An animator that becomes active during the pass waits for the next one.
    std::vector<Handle<Animator>> animators;
    engine_.forEachObject(
        [&](GameObject& object) {
            for (auto& component : object.components()) {
                if (auto* animator = dynamic_cast<Animator*>(component.get());
                    animator != nullptr && animator->isActiveAndEnabled()) {
                    animators.emplace_back(animator);
                }
            }
        },
        false);
    for (auto& handle : animators) {
        // An earlier animator's events may have destroyed or disabled this one since it was
        // gathered.
        if (Animator* animator = handle.get(); animator != nullptr && animator->isActiveAndEnabled()) {
            engine_.dispatch(*animator, "animation", [&] { animator->advance(deltaTime); });
        }
    }
}

} // namespace eng
