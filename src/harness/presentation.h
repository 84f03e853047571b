#pragma once

#include <filesystem>
#include <optional>

#include "content/config.h"
#include "harness/script.h"

namespace harness {

class FrameLog;

// Gives a script run an offscreen renderer, so taps can be hit-tested and screenshots taken. With a
// frame log, each frame is logged.
void attachHeadlessPresentation(ScriptRunner& runner, FrameLog* frameLog = nullptr);

// Runs a script in a real window with the real renderer: each frame advances the game by the real
// time since the last, paced by the display (or at 60 Hz by the clock where present does not wait),
// and shows the loading cover as a player would see it. False, with a message, when there is no window.
bool attachWindowPresentation(ScriptRunner& runner, const content::Config& config, FrameLog* frameLog = nullptr);

// Plays the game in a window (or headless for `seconds` of game time) until the player quits.
// With `recordFile`, the player's input is written there as a play script (see SessionRecorder).
int runInteractive(const std::filesystem::path& dataDir, const content::Config& config, bool headless,
                   std::optional<double> seconds, std::optional<std::filesystem::path> recordFile = {},
                   FrameLog* frameLog = nullptr);

} // namespace harness
