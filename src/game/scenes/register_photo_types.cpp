#include "game/register_types.h"

namespace game {

// Registers the photo shoot and picture saving.
void registerPhotoTypes()
{
}

} // namespace game
