/*
 * Builds the hair salon as a plain placeholder under scene number 5.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildHairStyleScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 5);
}

} // namespace content
