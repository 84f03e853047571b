#pragma once

#include "engine/core/engine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The device's own switches: screen sleep and quitting, the app's own package identifier, the store
// it comes from and its data folder.
// The window mode plugs in the real actions; headless runs just record what the game asked for.
class Device : public eng::Subsystem {
public:
    static constexpr int neverSleep = -1;

    static Device& of(eng::Engine& engine);

    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout);
    bool quitRequested() const { return quitRequested_; }
    void quit();

    // The running app's package identifier ("com.maker.app"), from the configuration.
    const std::string& packageId() const { return packageId_; }
    void setPackageId(std::string packageId) { packageId_ = std::move(packageId); }
    // The host of the app store whose pages the game links to, from the configuration.
    const std::string& storeHost() const { return storeHost_; }
    void setStoreHost(std::string host) { storeHost_ = std::move(host); }
    // The app's persistent data folder (settings, saved pictures, caches); empty when the run has none.
    const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
    void setPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }

    // Set by the window mode.
    std::function<void(int)> applySleepTimeout;
    std::function<void()> applyQuit;

private:
    int sleepTimeout_ = 0;
    bool quitRequested_ = false;
    std::string packageId_;
    std::string storeHost_;
    std::filesystem::path persistentDataPath_;
};

} // namespace platform
