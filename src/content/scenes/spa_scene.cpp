#include "content/scenes/scene_builders.h"

namespace content {

void buildSpaScene(eng::Engine& engine)
{
    buildPlaceholderScene(engine, 3);
}

} // namespace content
