#include "game/register_types.h"

namespace game {

// Registers the restaurant scene.
void registerRestaurantTypes()
{
}

} // namespace game
