/*
 * Builds the boutique through the shared placeholder builder, using number 6.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildBoutiqueScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 6);
}

} // namespace content
