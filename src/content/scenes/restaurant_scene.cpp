/*
 * Hands the whole restaurant scene to the shared placeholder builder.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildRestaurantScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 7);
}

} // namespace content
