#pragma once

#include "engine/core/engine.h"

namespace content {

// The backend's PNG encoder and decoder behind the picture service, and the share
// sheet: drawn over the game in the window, recorded only in headless runs (whose picture writes are
// settled at their first poll, so scripted runs repeat frame for frame).
void installPictureServices(eng::Engine& engine, bool window);

} // namespace content
