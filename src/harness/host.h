#pragma once

#include "content/config.h"
#include "engine/core/engine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace harness {

// Where the game keeps its files: the settings store, saved pictures ("TempImages"), the log file,
// promo caches. The XDG data home unless --data-dir names another folder.
std::filesystem::path defaultDataDir();

// One run of the game: the engine with the game's content installed, its settings store in the data
// folder, and the frame loop. The window, headless and scripted modes all drive the game through it.
class GameHost {
public:
    GameHost(std::filesystem::path dataDir, content::Config config);
    ~GameHost();

    eng::Engine& engine() { return *engine_; }
    content::Config& config() { return config_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Installs the content and loads scene 0 (carried out in the first frame). `window` turns on the
    // services a player at a real window gets (links open, pings go out).
    void start(bool window = false);
    bool started() const { return started_; }
    void frame(float deltaTime);

    // Runs after each frame (the backend presents or captures there).
    std::function<void()> afterFrame;

private:
    std::filesystem::path dataDir_;
    content::Config config_;
    std::unique_ptr<eng::Engine> engine_;
    bool started_ = false;
};

} // namespace harness
