#include "game/scenes/particle_collision.h"

namespace game {

// The restaurant's sauce layers ("Sauce" targets) are painted here; until then a sauce target is
// ignored.
void particleCollision::SauceProgress(eng::GameObject& /*target*/)
{
}

} // namespace game
