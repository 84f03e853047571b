/*
 * Builds scene 4 from the shared placeholder, without any makeup tools.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildMakeUpScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 4);
}

} // namespace content
