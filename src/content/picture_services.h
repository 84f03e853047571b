#pragma once

#include "engine/core/engine.h"

#include <filesystem>

namespace content {

// The data folder, the backend's PNG encoder and decoder behind the picture service, and the share
// sheet: drawn over the game in the window, recorded only in headless runs (whose picture writes are
// settled at their first poll, so scripted runs repeat frame for frame).
void installPictureServices(eng::Engine& engine, const std::filesystem::path& dataDir, bool window);

} // namespace content
