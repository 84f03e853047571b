#pragma once

#include "engine/core/engine.h"

namespace content {

// Every button press answers with the game's soft click, from a sound object that lives for the
// whole run (made at the first press).
void installTapFeedback(eng::Engine& engine);

} // namespace content
