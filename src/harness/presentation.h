#pragma once

#include <filesystem>
#include <optional>

#include "content/config.h"
#include "harness/script.h"

namespace harness {

// Gives a script run an offscreen renderer, so taps can be hit-tested and screenshots taken.
void attachHeadlessPresentation(ScriptRunner& runner);

// What only the window tests ask of an interactive run.
struct TestHooks {
    // Each SIGUSR1 writes the game's state (see dumpState, plus "covered" while a scene's art is still
    // being made and "ad" while a full-screen ad shows) to <stateDir>/state-N.json, N counting from 1, complete once it has that name. The
    // objects named in <stateDir>/ask (one path a line) also get where a finger would tap them now
    // ("taps": path to x and y, or to why it cannot be tapped).
    std::optional<std::filesystem::path> stateDir;
    // Game time stops at this many seconds: the window keeps drawing (resizes, fullscreen) but nothing
    // moves, so pictures of it can be compared.
    std::optional<double> holdTime;
};

// Plays the game in a window (or headless for `seconds` of game time) until the player quits.
// With `recordFile`, the player's input is written there as a play script (see SessionRecorder).
int runInteractive(const std::filesystem::path& dataDir, const content::Config& config, bool headless,
                   std::optional<double> seconds, std::optional<std::filesystem::path> recordFile = {},
                   const TestHooks& test = {});

} // namespace harness
