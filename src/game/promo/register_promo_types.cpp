#include "game/register_types.h"

namespace game {

// Registers the promo descriptor, its panels and the more-apps page.
void registerPromoTypes()
{
}

} // namespace game
