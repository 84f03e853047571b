/*
 * Draws one child of the parent and plays its particle system, with no second draw if that child
 * cannot play.
 */
#include "game/scenes/celebration_pick.h"

#include "engine/particles/particle_system.h"

namespace game {

bool playRandomCelebration(eng::Engine& engine, eng::GameObject& parent)
{
    int count = static_cast<int>(parent.childCount());
    // Leaves before the draw, since an empty parent has no valid index.
    if (count == 0) {
        return false;
    }
    eng::GameObject& pick = parent.child(engine.random().range(0, count));
    auto* particles = pick.get<eng::ParticleSystem>();
    if (particles == nullptr || particles->isPlaying()) {
        return false;
    }
    particles->Play();
    return true;
}

} // namespace game
