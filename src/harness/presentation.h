#pragma once

#include <filesystem>
#include <optional>

#include "content/config.h"
#include "harness/script.h"

namespace harness {

// Gives a script run an offscreen renderer, so taps can be hit-tested and screenshots taken.
void attachHeadlessPresentation(ScriptRunner& runner);

// Plays the game in a window (or headless for `seconds` of game time) until the player quits.
// With `recordFile`, the player's input is written there as a play script (see SessionRecorder).
int runInteractive(const std::filesystem::path& dataDir, const content::Config& config, bool headless,
                   std::optional<double> seconds, std::optional<std::filesystem::path> recordFile = {});

} // namespace harness
