#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Painter;

// `count` particles at once when the cycle's time reaches `time` (every cycle of a looping system).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

// A point of a curve over a particle's life: `life` runs from 0 (born) to 1 (dies); between points
// the value is blended, outside them it holds the end point. Sizes multiply startSize, colours
// multiply startColor.
struct ParticleSizeKey {
    float life = 0.0f;
    float size = 1.0f;
};
struct ParticleColorKey {
    float life = 0.0f;
    Color color;
};

// How a particle's colour is added to what lies beneath: Normal covers it, Additive adds light (sparks,
// fireworks, glows), so overlapping particles brighten rather than hide each other.
enum class ParticleBlend { Normal, Additive };

// The most points a particle's trail keeps.
inline constexpr int maxTrailPoints = 8;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec2 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    Color color; // as drawn now
    float size = 0.0f;
    float rotation = 0.0f; // degrees, counter-clockwise, as drawn now
    float flip = 1.0f;     // the drawn width's share of the size now: a piece tumbling about its own axis

    // Drawn from the system's ranges at birth.
    Color startColor;
    float startSize = 0.0f;
    float startRotation = 0.0f;
    float spin = 0.0f; // degrees per second
    float flutterPhase = 0.0f;

    // Where it was, newest first, one point every trailInterval.
    std::array<glm::vec2, maxTrailPoints> trail{};
    int trailPoints = 0;
    float sinceTrailPoint = 0.0f;
};

// A particle as drawn, in world units: `length` along `angle` (degrees from +x, counter-clockwise), `width`
// across it.
struct ParticleShape {
    float length = 0.0f;
    float width = 0.0f;
    float angle = 0.0f;
};

// A particle emitter, simulated in world space in the animation phase: particles stay where they
// were emitted when the emitter moves. Particles start at the object's position (anywhere within
// `radius` of it), moving at `startSpeed` along `direction` (in the object's own axes) turned by up
// to `coneAngle` degrees either way, and fall with `gravity`. Every random choice comes from
// engine.random(), so a seeded run repeats.
//
// Playing plays its child systems too; a playing system keeps playing when played again; a
// non-looping one emits for `duration` and stops playing after its duration plus its particles'
// lifetime (the longest of its lifetime range). Stop ends emission and playing at once and lets live
// particles finish their lives; Clear removes them. Deactivating the object stops the system and clears its
// particles.
//
// Collision (with `collision` on): each particle, every time it moves and once when it is born,
// is tested against the 2D colliders of objects whose layer is in `collidesWith` (the object's layer
// as it is at that moment, so a layer change takes effect at once), triggers included unless
// `collideWithTriggers` is off, and never against colliders on the emitting object or its
// ancestors (an emitter on a tool starts inside the tool's own collider). A particle hits when the
// segment it moved along enters a collider (the nearest one counts), or when it ends the move inside
// one (for instance when it is born over the target, or the target moved over it).
// One report is one such hit: that particle dies, and every component of the particle system's
// object gets onParticleCollision(the hit collider's object) through engine.dispatch, in particle
// order, after the system's update for that frame. A particle reports at most once.
//
// Content sets emission rates from the report counts a tool needs: a towel that dries at 25 reports
// should take a couple of seconds of dragging (about 12 particles a second reaching the target), a
// sauce layer that needs 100 reports a few seconds (about 30 to 40 a second).
class ParticleSystem : public Component {
public:
    // Main.
    float duration = 1.0f;
    bool loop = false;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f; // world units across
    Color startColor;
    bool playOnAwake = false;
    float gravity = 0.0f; // world units per second squared, towards -y
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape.
    glm::vec2 direction{0.0f, 1.0f};
    float coneAngle = 25.0f;
    float radius = 0.0f;

    // Random ranges: where a range's upper end is above its start value, each particle draws its own
    // value between the two when it is born; otherwise every particle takes the start value (and no random
    // number is drawn, so a system that sets no range repeats a seeded run as before).
    float startLifetimeMax = 0.0f;
    float startSpeedMax = 0.0f;
    float startSizeMax = 0.0f;
    float startRotation = 0.0f; // degrees, counter-clockwise
    float startRotationMax = 0.0f;
    float spin = 0.0f; // degrees per second, counter-clockwise; negative turns the other way
    float spinMax = 0.0f;
    // Either way round: half the particles, picked at random, spin the other way.
    bool spinEitherWay = false;
    // A particle's colour at birth, multiplied by startColor: a point of `startGradient` picked uniformly
    // along it, or else one of `startColors` picked uniformly, or else white.
    std::vector<Color> startColors;
    std::vector<ParticleColorKey> startGradient;
    // Velocity lost per second: speed falls by the factor e^(-drag * age) (before gravity adds its pull).
    float drag = 0.0f;

    // Over life.
    std::vector<ParticleSizeKey> sizeOverLife;
    std::vector<ParticleColorKey> colorOverLife;
    // Tumbling about the particle's own axis, in turns per second: the drawn width follows |cos| of the
    // turn (a confetti piece fluttering); each particle starts at its own phase. 0: flat.
    float flutter = 0.0f;

    // Drawing: the sprite (a filled square without one), tinted by the particle's colour, in the
    // particle pass above the world's sprites; sorting order among particle systems.
    SpriteRef sprite;
    int sortingOrder = 0;
    ParticleBlend blend = ParticleBlend::Normal;
    // Stretching along the velocity (sparks, streaks, falling drops): a moving particle is drawn with
    // its sprite's x axis turned to its heading (its rotation and flutter are ignored), longer by
    // `stretch` times its size for every world unit per second of speed.
    float stretch = 0.0f;
    // A short trail: the particle's last `trailPoints` positions, one every `trailInterval` seconds,
    // drawn as fading, shrinking copies of it behind it. 0 points: none.
    int trailPoints = 0;
    float trailInterval = 0.03f;
    // Drawn over the UI canvases instead (in a pass of its own under shown ads): a burst at a tapped
    // button, fireworks over a map that is all UI, a celebration over a scene's panels.
    bool overUi = false;

    // Collision.
    bool collision = false;
    std::uint32_t collidesWith = allLayers;
    bool collideWithTriggers = true;

    void Play();
    void Stop();
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // True while this system or any child system plays.
    bool isPlaying() const;
    // Seconds since this system began playing.
    float time() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    void advance(float deltaTime);

    // How a particle is drawn now (the sprite's own height-to-width ratio `aspect`).
    ParticleShape shapeOf(const Particle& particle, float aspect = 1.0f) const;
    // The longest a particle of this system lives.
    float longestLifetime() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool ownPlaying() const;
    void playOwn();
    void emit(int count, std::vector<Handle<GameObject>>& hits);
    void shade(Particle& particle) const;
    void trace(Particle& particle, float deltaTime) const;
    GameObject* hitAlong(Particle& particle, glm::vec2 from);
    void report(const std::vector<Handle<GameObject>>& hits);

    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool burstsFromStart_ = true;
    std::vector<Particle> particles_;
};

// Advances every running particle system in the frame's animation phase and draws them in the
// renderer's particle pass (order 100), or over the UI (order 250) those marked overUi.
class ParticleSystems : public Subsystem {
public:
    static ParticleSystems& of(Engine& engine);
    explicit ParticleSystems(Engine& engine);
    void animate(float deltaTime) override;

private:
    void draw(Painter& painter, bool overUi);
    Engine& engine_;
};

} // namespace eng
