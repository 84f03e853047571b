/*
 * Builds scene 8 from the shared placeholder, without camera or gallery.
 */
#include "content/scenes/scene_builders.h"

namespace content {

void buildPhotoShootScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 8);
}

} // namespace content
