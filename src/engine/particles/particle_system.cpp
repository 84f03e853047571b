/*
 * Simulates and draws 2D particles. ParticleSystems::animate collects the active systems and
 * advances each: living particles age, move and collide, dead ones are erased, then new ones come
 * from the rate and the bursts. shade derives a particle's current size, colour and angle from its
 * start values and age, and draw reads the results. Collisions are gathered as handles during a
 * step and go out through report at its end, when no loop over the particles is running. Two
 * render passes share one draw routine and split the systems by overUi.
 */
#include "engine/particles/particle_system.h"

#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {

// Multiplies channel by channel, so white leaves the other colour unchanged.
Color tinted(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color blendColor(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Keys are in life order; `value` reads a key's value, `blend` mixes two.
template <class Key, class Result, class Read, class Blend>
Result overLife(const std::vector<Key>& keys, float life, Result otherwise, Read value, Blend blend)
{
    if (keys.empty()) {
        return otherwise;
    }
    if (life <= keys.front().life) {
        return value(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys at 0.2 and 0.6 with life 0.3 give t = 0.1 / 0.4 = 0.25. Two keys at the same life
        // make a jump: the earlier one applies at exactly that life, the later one right after it.
        if (life <= keys[i].life) {
            float span = keys[i].life - keys[i - 1].life;
            float t = span > 0.0f ? (life - keys[i - 1].life) / span : 1.0f;
            return blend(value(keys[i - 1]), value(keys[i]), t);
        }
    }
    return value(keys.back());
}

// The pixel size a particle's art is rasterised at for a particle `pixels` across: the rung at or above it
// on a ladder of sizes 19% apart (four to a doubling), from 8 px up. The copy is then scaled down by at
// most that much, and stretched or narrowed as the particle tumbles and streaks, so the few rasters of a
// ladder serve every shape a particle passes through: new sizes would each cost a rasterisation of the
// art, and particles pass through a size a frame.
float rasterPixels(float pixels)
{
    constexpr float smallest = 8.0f;
    constexpr float rungsPerDoubling = 4.0f;
    if (pixels <= smallest) {
        return smallest;
    }
    // For 20 px, log2(2.5) * 4 is about 5.29, which goes up to rung 6, or 23 px. Taking off 0.01
    // keeps a size that is already on a rung there despite rounding errors: 16 px gives 3.99, rung
    // 4, and 16 px again.
    float rung = std::ceil(std::log2(pixels / smallest) * rungsPerDoubling - 0.01f);
    return std::round(smallest * std::exp2(rung / rungsPerDoubling));
}

} // namespace

void ParticleSystem::playOwn()
{
    // The result is not needed; the call makes sure the subsystem that advances and draws this
    // system exists.
    ParticleSystems::of(engine());
    // A playing system is not restarted. A one-shot still counts as playing after its emission
    // ends, until its longest-lived particles have had time to die, so a Play in that time changes
    // nothing for it.
    if (ownPlaying()) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0f;
    emissionDebt_ = 0.0f;
    // Lets a burst at time 0 fire in the first step, whose time window would otherwise leave out
    // its start.
    burstsFromStart_ = true;
}

void ParticleSystem::Play()
{
    for (auto* system : gameObject().getAllInChildren<ParticleSystem>(true)) {
        system->playOwn();
    }
}

void ParticleSystem::Stop()
{
    for (auto* system : gameObject().getAllInChildren<ParticleSystem>(true)) {
        // Living particles are left alone: advance keeps moving and ageing them whatever the play
        // state is.
        system->emitting_ = false;
        system->playing_ = false;
    }
}

void ParticleSystem::Clear()
{
    for (auto* system : gameObject().getAllInChildren<ParticleSystem>(true)) {
        // Removes the particles but not the play state, so a playing system goes on emitting.
        system->particles_.clear();
    }
}

bool ParticleSystem::ownPlaying() const
{
    return playing_;
}

bool ParticleSystem::isPlaying() const
{
    for (auto* system : gameObject().getAllInChildren<ParticleSystem>(true)) {
        if (system->ownPlaying()) {
            return true;
        }
    }
    return false;
}

void ParticleSystem::Emit(int count)
{
    // Works on a stopped system too, since emit does not look at the play state.
    ParticleSystems::of(engine());
    std::vector<Handle<GameObject>> hits;
    emit(count, hits);
    report(hits);
}

// Works from the start values and the age each time, never from the last result, so nothing
// accumulates between frames. A particle without a positive lifetime is treated as being at the
// end of its life.
void ParticleSystem::shade(Particle& particle) const
{
    float life = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    float size = overLife(
        sizeOverLife, life, 1.0f, [](const ParticleSizeKey& key) { return key.size; },
        [](float a, float b, float t) { return a + (b - a) * t; });
    Color tint = overLife(
        colorOverLife, life, Color::white(), [](const ParticleColorKey& key) { return key.color; },
        blendColor);
    particle.size = particle.startSize * size;
    particle.color = tinted(particle.startColor, tint);
    particle.rotation = particle.startRotation + particle.spin * particle.age;
    // flutter is in turns per second and the result scales the width. With flutter 1 and phase 0
    // the particle is full width at age 0, edge-on at 0.25 s and full width again at 0.5 s.
    particle.flip =
        flutter > 0.0f
            ? std::abs(std::cos(2.0f * glm::pi<float>() * (flutter * particle.age + particle.flutterPhase)))
            : 1.0f;
}

// Keeps past positions with the newest at index 0. At most one point is added per call, however
// long the frame was.
void ParticleSystem::trace(Particle& particle, float deltaTime) const
{
    if (trailPoints <= 0) {
        return;
    }
    particle.sinceTrailPoint += deltaTime;
    if (particle.sinceTrailPoint < trailInterval) {
        return;
    }
    // The remainder carries over so that the spacing does not drift: at an interval of 0.05, a sum
    // of 0.06 leaves 0.01. An interval of zero adds a point every call and must skip fmod, which
    // would give NaN.
    particle.sinceTrailPoint =
        trailInterval > 0.0f ? std::fmod(particle.sinceTrailPoint, trailInterval) : 0.0f;
    // trailPoints is a setting and may exceed the particle's fixed array, so it is capped at
    // maxTrailPoints.
    int kept = std::min(trailPoints, maxTrailPoints);
    // Moves the points back from the end so none is overwritten before it is copied. With a full
    // trail the oldest one drops out.
    for (int i = std::min(particle.trailPoints, kept - 1); i > 0; --i) {
        particle.trail[i] = particle.trail[i - 1];
    }
    particle.trail[0] = glm::vec2(particle.position);
    particle.trailPoints = std::min(particle.trailPoints + 1, kept);
}

ParticleShape ParticleSystem::shapeOf(const Particle& particle, float aspect) const
{
    float speed = glm::length(particle.velocity);
    // A stretched particle points along its velocity and ignores its own rotation and flip. With
    // size 0.2, stretch 0.1 and speed 5 the length is 0.2 * 1.5 = 0.3. At speed zero there is no
    // direction, so the plain shape is used.
    if (stretch > 0.0f && speed > 0.0f) {
        return {particle.size * (1.0f + stretch * speed), particle.size * aspect,
                glm::degrees(std::atan2(particle.velocity.y, particle.velocity.x))};
    }
    return {particle.size * particle.flip, particle.size * aspect, particle.rotation};
}

float ParticleSystem::longestLifetime() const
{
    // The maximum may lie below startLifetime when no range is set, and emit then uses
    // startLifetime alone.
    return std::max(startLifetime, startLifetimeMax);
}

GameObject* ParticleSystem::hitAlong(Particle& particle, glm::vec2 from)
{
    auto* physics = engine().subsystem<Physics2D>();
    if (physics == nullptr) {
        return nullptr;
    }
    const GameObject* emitter = &gameObject();
    auto counts = [this, emitter](const Collider2D& collider) {
        const GameObject& object = collider.gameObject();
        if ((collidesWith & layerBit(object.layer())) == 0 || (collider.isTrigger && !collideWithTriggers)) {
            return false;
        }
        // The emitter and its ancestors do not count, so a particle is not stopped by the object
        // that sends it out. Objects below the emitter can still be hit.
        for (const GameObject* node = emitter; node != nullptr; node = node->parent()) {
            if (node == &object) {
                return false;
            }
        }
        return true;
    };
    glm::vec2 to(particle.position);
    // Tests the whole path of the step, so a fast particle does not jump over a thin collider
    // between two frames.
    if (auto hit = physics->linecast(from, to, counts)) {
        return hit->object;
    }
    // Asks what covers the end point. In emit both ends are the same point, so the path has no
    // length there.
    return physics->pointHit(to, counts);
}

// Adds what it hits to `hits` and leaves the reporting to the caller, so that no handler runs
// while particles are being added.
void ParticleSystem::emit(int count, std::vector<Handle<GameObject>>& hits)
{
    GameObject& object = gameObject();
    glm::vec3 origin = object.position();
    glm::vec3 axis3 = object.rotation() * glm::vec3(direction, 0.0f);
    glm::vec2 axis(axis3);
    // A direction turned to face straight along z has no length in the plane. Normalizing it would
    // give NaN, so up is used instead.
    axis = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec2(0.0f, 1.0f);
    Random& random = engine().random();
    for (int i = 0; i < count; ++i) {
        float turn = glm::radians(random.range(-coneAngle, coneAngle));
        // Rotates the axis by a random turn within coneAngle to either side.
        glm::vec2 heading(axis.x * std::cos(turn) - axis.y * std::sin(turn),
                          axis.x * std::sin(turn) + axis.y * std::cos(turn));
        Particle particle;
        particle.position = origin;
        if (radius > 0.0f) {
            float angle = random.range(0.0f, 2.0f * glm::pi<float>());
            // The square root spreads the points evenly over the disc. Half the radius holds a
            // quarter of the area, and a random value of 0.25 gives exactly half the radius.
            float distance = radius * std::sqrt(random.value());
            particle.position += glm::vec3(std::cos(angle) * distance, std::sin(angle) * distance, 0.0f);
        }
        // Only the ranges a system sets draw random numbers, so older systems repeat their runs.
        auto ranged = [&random](float from, float to) { return to > from ? random.range(from, to) : from; };
        particle.velocity = heading * ranged(startSpeed, startSpeedMax);
        particle.lifetime = ranged(startLifetime, startLifetimeMax);
        particle.startSize = ranged(startSize, startSizeMax);
        particle.startRotation = ranged(startRotation, startRotationMax);
        particle.spin = ranged(spin, spinMax);
        if (spinEitherWay && random.value() < 0.5f) {
            particle.spin = -particle.spin;
        }
        if (flutter > 0.0f) {
            particle.flutterPhase = random.value();
        }
        particle.startColor = startColor;
        // A start gradient takes precedence; startColors is read only when the gradient is empty.
        if (!startGradient.empty()) {
            particle.startColor =
                tinted(startColor, overLife(
                                       startGradient, random.value(), Color::white(),
                                       [](const ParticleColorKey& key) { return key.color; }, blendColor));
        } else if (!startColors.empty()) {
            int pick = random.range(0, static_cast<int>(startColors.size()));
            particle.startColor = tinted(startColor, startColors[static_cast<std::size_t>(pick)]);
        }
        // Checked after the random draws, and with continue instead of break, so a full system
        // uses up the same random numbers as one with room.
        if (static_cast<int>(particles_.size()) >= maxParticles) {
            continue;
        }
        // A particle born inside a collider is reported as a hit and never added.
        if (collision) {
            glm::vec2 at(particle.position);
            if (GameObject* other = hitAlong(particle, at)) {
                hits.emplace_back(other);
                continue;
            }
        }
        shade(particle);
        particles_.push_back(particle);
    }
}

void ParticleSystem::advance(float deltaTime)
{
    std::vector<Handle<GameObject>> hits;
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        // Expired particles are only passed over here; they are erased together after the loop.
        if (particle.age >= particle.lifetime) {
            continue;
        }
        glm::vec2 from(particle.position);
        if (drag > 0.0f) {
            // Exponential decay does not depend on the frame rate: two half steps slow a particle
            // as much as one whole step.
            particle.velocity *= std::exp(-drag * deltaTime);
        }
        particle.velocity.y -= gravity * deltaTime;
        // Called before the move, so the newest trail point lies behind the particle and not
        // underneath it.
        trace(particle, deltaTime);
        particle.position += glm::vec3(particle.velocity * deltaTime, 0.0f);
        if (collision) {
            if (GameObject* other = hitAlong(particle, from)) {
                hits.emplace_back(other);
                // Marks the particle as expired, so the erase below removes it.
                particle.age = particle.lifetime;
                continue;
            }
        }
        shade(particle);
    }
    // Done before emission, so the places freed under maxParticles can be filled in the same step.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (playing_) {
        float before = elapsed_;
        elapsed_ += deltaTime;
        if (emitting_) {
            // A one-shot emits only up to its duration: with duration 1, a step from 0.9 to 1.1
            // counts 0.1. Once past the end the window is zero.
            float window = loop ? deltaTime : std::max(0.0f, std::min(elapsed_, duration) - before);
            emissionDebt_ += std::max(rateOverTime, 0.0f) * window;
            // Emits whole particles and keeps the fraction. At 10 per second and steps of 0.016 s
            // the debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
            int count = static_cast<int>(emissionDebt_);
            emissionDebt_ -= static_cast<float>(count);
            auto due = [&](float at) {
                // The window leaves out its start and includes its end, so a burst on the border
                // between two steps fires once. Only the first step after a start includes both
                // ends.
                return (burstsFromStart_ ? at >= before : at > before) && at <= elapsed_;
            };
            for (const ParticleBurst& burst : bursts) {
                if (loop && duration > 0.0f) {
                    // A step can cross into a new cycle. With duration 2, a step from 1.9 to 2.1
                    // checks cycles 0 and 1, and a burst at time 0 fires for its occurrence at
                    // 2.0.
                    auto first = static_cast<long long>(std::floor(before / duration));
                    auto last = static_cast<long long>(std::floor(elapsed_ / duration));
                    for (long long cycle = first; cycle <= last; ++cycle) {
                        if (due(static_cast<float>(cycle) * duration + burst.time)) {
                            count += burst.count;
                        }
                    }
                } else if (burst.time <= duration && due(burst.time)) {
                    count += burst.count;
                }
            }
            // Cleared only after the loop, because due reads it for every burst.
            burstsFromStart_ = false;
            emit(count, hits);
        }
        if (!loop && elapsed_ >= duration) {
            emitting_ = false;
        }
        // Stays playing until the last emitted particle can have died, which is what isPlaying
        // reports.
        if (!loop && elapsed_ >= duration + longestLifetime()) {
            playing_ = false;
        }
    }
    // Last, because handlers may call back into this system, for example with Clear or Emit.
    report(hits);
}

void ParticleSystem::report(const std::vector<Handle<GameObject>>& hits)
{
    Handle<GameObject> self(gameObject());
    for (const auto& hit : hits) {
        GameObject* other = hit.get();
        if (!receivesReports(other)) {
            continue;
        }
        // The emitter's own components are told what was hit; nothing is sent to the object that
        // was hit.
        auto components = gameObject().components();
        for (auto& component : components) {
            // Handlers may change either side, so both are asked again before each call. When the
            // emitter no longer qualifies the remaining hits are dropped; when only the other
            // object fails, just its own calls are skipped.
            if (!receivesReports(self.get())) {
                return;
            }
            if (!component->isDestroyed() && receivesReports(other)) {
                engine().dispatch(*component, "particle collision",
                                  [&] { component->onParticleCollision(*other); });
            }
        }
    }
}

void ParticleSystem::onEnable()
{
    ParticleSystems::of(engine());
    // onDisable ends play and drops the particles, so a system with playOnAwake starts afresh each
    // time it is enabled.
    if (playOnAwake) {
        playOwn();
    }
}

void ParticleSystem::onDisable()
{
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}

ParticleSystems& ParticleSystems::of(Engine& engine)
{
    return engine.use<ParticleSystems>();
}

ParticleSystems::ParticleSystems(Engine& engine) : engine_(engine)
{
    // The passes capture this, so the subsystem must live as long as the renderer may call them.
    Renderer::of(engine).addPass(100, "particles", [this](Painter& painter) { draw(painter, false); });
    Renderer::of(engine).addPass(250, "particles over the UI",
                                 [this](Painter& painter) { draw(painter, true); });
}

void ParticleSystems::animate(float deltaTime)
{
    // Systems are collected as handles first and advanced afterwards, because collision handlers
    // may create or destroy objects and should not do so during the walk.
    std::vector<Handle<ParticleSystem>> systems;
    bool colliding = false;
    engine_.forEachObject(
        [&](GameObject& object) {
            if (auto* system = object.get<ParticleSystem>();
                system != nullptr && system->isActiveAndEnabled()) {
                systems.emplace_back(system);
                colliding = colliding || system->collision;
            }
        },
        false);
    // One sync serves every particle's collider test of this frame.
    if (auto* physics = engine_.subsystem<Physics2D>(); physics != nullptr && colliding) {
        physics->sync();
    }
    for (auto& handle : systems) {
        // Asked again, since an earlier system's handlers may have destroyed or disabled this one.
        if (ParticleSystem* system = handle.get(); system != nullptr && system->isActiveAndEnabled()) {
            engine_.dispatch(*system, "particles", [&] { system->advance(deltaTime); });
        }
    }
}

void ParticleSystems::draw(Painter& painter, bool overUi)
{
    Camera* camera = Camera::main(engine_);
    if (camera == nullptr) {
        return;
    }
    std::vector<ParticleSystem*> systems;
    engine_.forEachObject(
        [&](GameObject& object) {
            auto* system = object.get<ParticleSystem>();
            if (system != nullptr && system->isActiveAndEnabled() && system->particleCount() > 0 &&
                system->overUi == overUi && camera->draws(object.layer())) {
                systems.push_back(system);
            }
        },
        false);
    std::stable_sort(systems.begin(), systems.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        // Lower orders are drawn first and end up underneath. Equal orders fall back to the
        // serial, so overlapping systems do not swap places between frames.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->serial() < b->serial();
    });
    float pixelsPerUnit = camera->pixelsPerUnit();
    for (ParticleSystem* system : systems) {
        float aspect = 1.0f;
        if (system->sprite) {
            // Height over width. A sprite without metrics or with zero width keeps the square
            // default and avoids a division by zero.
            if (auto metrics = painter.metrics(*system->sprite); metrics && metrics->sizeUnits.x > 0.0f) {
                aspect = metrics->sizeUnits.y / metrics->sizeUnits.x;
            }
        }
        bool additive = system->blend == ParticleBlend::Additive;
        // `size` is the particle's own size, which picks its raster; `length` and `width` the shape drawn.
        auto put = [&](glm::vec2 centre, float size, float length, float width, float angle, Color color) {
            length *= pixelsPerUnit;
            width *= pixelsPerUnit;
            // Shapes thinner than half a pixel are skipped, such as a fluttering particle seen
            // edge-on.
            if (length < 0.5f || width < 0.5f || color.a <= 0.0f) {
                return;
            }
            ScreenRect rect{centre.x - length * 0.5f, centre.y - width * 0.5f, length, width};
            // Without a sprite the particle is a plain upright rectangle: neither the angle nor
            // the additive blend is used.
            if (!system->sprite) {
                painter.fillRect(rect, color);
                return;
            }
            float across = rasterPixels(size * pixelsPerUnit);
            // The height follows the sprite's aspect but stays at least one pixel, so a very flat
            // sprite still has a raster.
            glm::vec2 raster(across, std::max(1.0f, std::round(across * aspect)));
            painter.drawStretched(*system->sprite, raster, rect, color, angle, additive);
        };
        for (const Particle& particle : system->particles()) {
            ParticleShape shape = system->shapeOf(particle, aspect);
            // Spin makes the angle grow with age, so whole turns are taken off.
            float angle = std::fmod(shape.angle, 360.0f);
            // The trail behind, oldest (smallest and faintest) first.
            for (int i = particle.trailPoints; i > 0; --i) {
                // With three points the oldest gets 0.25 and the newest 0.75, and their alpha is
                // scaled by 0.175 and 0.525.
                float keep = 1.0f - static_cast<float>(i) / static_cast<float>(particle.trailPoints + 1);
                Color faded = particle.color;
                faded.a *= keep * 0.7f;
                // Trail points store only x and y, so the particle's current z is used for them.
                put(camera->worldToScreen(
                        glm::vec3(particle.trail[static_cast<std::size_t>(i - 1)], particle.position.z)),
                    particle.size * keep, shape.length * keep, shape.width * keep, angle, faded);
            }
            // Drawn after its trail, so the particle lies on top of it.
            put(camera->worldToScreen(particle.position), particle.size, shape.length, shape.width, angle,
                particle.color);
        }
    }
}

} // namespace eng
