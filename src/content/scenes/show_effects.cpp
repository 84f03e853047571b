#include "content/scenes/show_effects.h"

#include "game/scenes/destroy_particle.h"

namespace content {

namespace {
// Effects fly over the girl and the figures, under the UI.
constexpr int effectOrder = 150;
} // namespace

eng::ParticleSystem& addBurst(eng::GameObject& object, const BurstLook& look, bool loop, float cycle)
{
    auto& particles = object.add<eng::ParticleSystem>();
    particles.loop = loop;
    particles.duration = cycle;
    particles.startLifetime = look.lifetime;
    particles.startSpeed = look.speed;
    particles.startSize = look.size;
    particles.startColor = look.color;
    particles.gravity = look.gravity;
    particles.coneAngle = look.cone;
    particles.direction = look.direction;
    particles.rateOverTime = look.rate;
    particles.radius = look.radius;
    particles.bursts = {{0.0f, look.count}};
    particles.sprite = eng::spriteAsset(look.sprite);
    particles.sizeOverLife = {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.3f}};
    particles.colorOverLife = {
        {0.0f, eng::Color::white()}, {0.6f, eng::Color::white()}, {1.0f, eng::Color{1.0f, 1.0f, 1.0f, 0.0f}}};
    particles.sortingOrder = effectOrder;
    return particles;
}

eng::Template fireworkTemplate(const std::string& name, glm::vec3 position, const BurstLook& look)
{
    return [name, position, look](eng::Engine& engine) -> eng::GameObject& {
        auto& object = engine.create(name);
        object.setLocalPosition(position);
        addBurst(object, look, false).playOnAwake = true;
        object.add<game::DestroyParticle>();
        return object;
    };
}

} // namespace content
