/*
 * Chooses the data folder and runs one game in it. The constructor opens the settings there, start
 * installs the content and asks for scene 0, and each frame call then advances the engine before
 * it runs the afterFrame hook.
 */
#include "harness/host.h"

#include "content/game_content.h"

#include <cstdlib>

namespace harness {

std::filesystem::path defaultDataDir()
{
    // An empty variable counts as unset; joined to the folder name it would give a path relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "tovisna";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "tovisna";
    }
    return std::filesystem::current_path() / "tovisna-data";
}

GameHost::GameHost(std::filesystem::path dataDir, content::Config config)
    : dataDir_(std::move(dataDir)), config_(std::move(config)), engine_(std::make_unique<eng::Engine>())
{
    // With an error_code a failure does not throw here, and the settings store is opened either
    // way.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir_, ignored);
    engine_->setSettings(eng::SettingsStore::open(dataDir_ / "settings.db", engine_->log()));
}

GameHost::~GameHost() = default;

void GameHost::start(bool window)
{
    content::install(*engine_, config_, dataDir_, window);
    engine_->scenes().load(0);
    started_ = true;
}

void GameHost::frame(float deltaTime)
{
    engine_->frame(deltaTime);
    if (afterFrame) {
        afterFrame();
    }
}

} // namespace harness
