#include "game/register_types.h"

namespace game {

// Registers the path-tracing pen, the gym and the theatre.
void registerGymAndTheatreTypes()
{
}

} // namespace game
