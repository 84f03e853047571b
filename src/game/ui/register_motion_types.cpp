#include "game/register_types.h"

namespace game {

// Registers the scroll animators, fades, pulses and small movers.
void registerMoverTypes()
{
}

} // namespace game
