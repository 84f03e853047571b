/*
 * Builds the theatre scene by handing 10 to the placeholder builder.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildTheatreScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 10);
}

} // namespace content
