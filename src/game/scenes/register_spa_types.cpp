#include "game/register_types.h"

namespace game {

// Registers Drag tools, the comb, the spa and hair styling.
void registerSpaTypes()
{
}

} // namespace game
