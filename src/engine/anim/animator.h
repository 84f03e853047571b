#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/types.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A call made by a clip when its time passes `time`: the named operation on the animated object,
// with an optional int or string argument.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    Value argument;
};

// What a curve drives. Position, rotation (Euler degrees) and scale are local; colour is the whole
// tint of the target (sprite, sprite mesh or UI graphic); sprite is the SpriteRenderer's sprite (a
// UI Image's without one).
enum class AnimatedProperty { Position, Rotation, Scale, Color, Sprite };

// Linear blends neighbouring keys; Stepped holds each key until the next one (sprites always step).
enum class Interpolation { Linear, Stepped };

struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f}; // xyz for position, rotation and scale; rgba for colour
    SpriteRef sprite;
};

// One property of the animated object or of a descendant named by a '/'-joined path below it
// ("" is the object itself). Keys are in time order; before the first and after the last the curve
// holds the end key. A curve whose target is missing is skipped.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurve> curves;
};

// Builds a clip in content:
//
//   animator.addState(ClipBuilder("Wave", 1.0f)
//                         .loop()
//                         .rotation("Arm", {{0.0f, 0.0f}, {0.5f, 30.0f}, {1.0f, 0.0f}})
//                         .color("", {{0.0f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}})
//                         .sprite("Face", {{0.0f, smile}, {0.8f, blink}})
//                         .event(1.0f, "OnAnimationComplete")
//                         .build(),
//                     true);
class ClipBuilder {
public:
    ClipBuilder(std::string name, float length);

    ClipBuilder& loop(bool looping = true);
    ClipBuilder& position(std::string path, std::vector<std::pair<float, glm::vec3>> keys,
                          Interpolation interpolation = Interpolation::Linear);
    // About z, in degrees; the common case of a 2D scene.
    ClipBuilder& rotation(std::string path, std::vector<std::pair<float, float>> degrees,
                          Interpolation interpolation = Interpolation::Linear);
    ClipBuilder& rotationEuler(std::string path, std::vector<std::pair<float, glm::vec3>> degrees,
                               Interpolation interpolation = Interpolation::Linear);
    ClipBuilder& scale(std::string path, std::vector<std::pair<float, glm::vec3>> keys,
                       Interpolation interpolation = Interpolation::Linear);
    ClipBuilder& color(std::string path, std::vector<std::pair<float, Color>> keys,
                       Interpolation interpolation = Interpolation::Linear);
    ClipBuilder& sprite(std::string path, std::vector<std::pair<float, SpriteRef>> keys);
    ClipBuilder& event(float time, std::string operation, Value argument = {});

    AnimationClip build() const { return clip_; }

private:
    ClipBuilder& vectorCurve(std::string path, AnimatedProperty property,
                             const std::vector<std::pair<float, glm::vec3>>& keys,
                             Interpolation interpolation);
    AnimationClip clip_;
};

// The value of a vector curve (position, rotation, scale, colour) at `time`.
glm::vec4 sampleCurve(const AnimationCurve& curve, float time);

// Moves to `to` when `trigger` is set while in `from` ("" = any state); an empty trigger moves when
// the clip of `from` has played to its end.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

// Plays states (clips) by name. A state played while the object is inactive (or the animator
// disabled) starts when it becomes active; enabling the animator starts the default state unless
// one is pending. While a state is current its curves are written every animation phase, after the
// tweens, so an animated property follows the clip.
class Animator : public Component {
public:
    std::vector<AnimationClip> states;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    void addState(AnimationClip clip, bool isDefault = false);
    bool hasState(const std::string& name) const;
    // Unknown states log a warning and change nothing.
    void Play(const std::string& state);
    void SetTrigger(const std::string& trigger);

    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    // Advances the current clip, firing its events in time order, then writes its curves.
    void advance(float deltaTime);

protected:
    void onEnable() override;

private:
    const AnimationClip* clip(const std::string& name) const;
    void enter(const std::string& state);
    void advanceTime(float deltaTime);
    void sample(const AnimationClip& clip, float time);

    std::string current_;
    std::string pending_;
    float time_ = 0.0f;
    bool startFired_ = false;
    unsigned entries_ = 0;
};

// Advances every running animator in the frame's animation phase, after the tweens.
class AnimatorSystem : public Subsystem {
public:
    static AnimatorSystem& of(Engine& engine);
    explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
    void animate(float deltaTime) override;

private:
    Engine& engine_;
};

} // namespace eng
