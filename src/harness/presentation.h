#pragma once

#include "content/config.h"
#include "harness/script.h"

#include <filesystem>
#include <optional>

namespace eng {
class Backend;
class Engine;
} // namespace eng

namespace harness {

class FrameLog;

// The game's captures (photos) take the frame with every piece of art finished, as screenshots do,
// and without the ads and the share sheet the platform lays over the game (a photo is of the game
// only). When they were in the frame it is drawn again without them, captured, and drawn whole again
// for the player; otherwise the frame as drawn is captured.
void settleCaptures(eng::Engine& engine, eng::Backend& backend);

// Gives a script run an offscreen renderer, so taps can be hit-tested and screenshots taken. With a
// frame log, each frame is logged.
void attachHeadlessPresentation(ScriptRunner& runner, FrameLog* frameLog = nullptr);

// Runs a script in a real window with the real renderer: each frame advances the game by the real
// time since the last, paced by the display (or at 60 Hz by the clock where present does not wait),
// and shows the loading cover as a player would see it. False, with a message, when there is no window.
bool attachWindowPresentation(ScriptRunner& runner, const content::Config& config,
                              FrameLog* frameLog = nullptr);

// What only the window tests ask of an interactive run.
struct TestHooks {
    // Each SIGUSR1 writes the game's state (see dumpState, plus "covered" while a scene's art is still
    // being made and "ad" while a full-screen ad shows) to <stateDir>/state-N.json, N counting from 1,
    // complete once it has that name. The objects named in <stateDir>/ask (one path a line) also get where a
    // finger would tap them now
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
                   FrameLog* frameLog = nullptr, const TestHooks& test = {});

} // namespace harness
