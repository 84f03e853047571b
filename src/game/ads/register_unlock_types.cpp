#include "game/register_types.h"

namespace game {

// Registers rewarded-video unlocks, ad placements and ad-source start-up.
void registerUnlockTypes()
{
}

} // namespace game
