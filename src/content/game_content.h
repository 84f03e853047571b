#pragma once

#include "content/config.h"
#include "engine/core/engine.h"

#include <filesystem>

namespace content {

// Everything an editor's project would hold: the component types, the eleven scenes under their
// build indices and names, and the engine services the game expects (renderer, input, UI, audio).
// `window` is true when a player sits at a real window: links open and pings go out for real.
void install(eng::Engine& engine, const Config& config, const std::filesystem::path& dataDir,
             bool window = false);

// The build list: index -> scene name.
const char* sceneName(int index);
constexpr int sceneCount = 11;

} // namespace content
