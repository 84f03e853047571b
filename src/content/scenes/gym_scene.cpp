/*
 * Builds the gym as a plain placeholder under scene number 9.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildGymScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 9);
}

} // namespace content
