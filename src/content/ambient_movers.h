#pragma once

#include "engine/core/engine.h"

namespace content {

// What makes the menu and the map feel alive: drifting clouds, twinkles, a fading hint and sparkle
// bursts now and then. Each is called once at the end of its scene's builder, on the objects it made.
void addMenuMovers(eng::Engine& engine);
void addMapMovers(eng::Engine& engine);

} // namespace content
