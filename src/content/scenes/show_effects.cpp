/*
 * Packages a firework as a callable that builds a new object per call.
 */
#include "content/scenes/show_effects.h"

#include "game/scenes/destroy_particle.h"

namespace content {

eng::Template fireworkTemplate(const std::string& name, glm::vec3 position, const BurstLook& look)
{
    // Captures copies, since the template can run after the caller's arguments are gone.
    return [name, position, look](eng::Engine& engine) -> eng::GameObject& {
        auto& object = engine.create(name);
        object.setLocalPosition(position);
        addBurst(object, look).playOnAwake = true;
        object.add<game::DestroyParticle>();
        return object;
    };
}

} // namespace content
