/*
 * Removes its own object through a delayed call set at start.
 */
#include "game/scenes/destroy_particle.h"

namespace game {

void DestroyParticle::onStart()
{
    invoke(5.5f, [this] { engine().destroy(gameObject()); });
}

} // namespace game
