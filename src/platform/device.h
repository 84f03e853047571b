#pragma once

#include "engine/core/engine.h"

#include <functional>
#include <string>

namespace platform {

// The device's own switches: screen sleep and quitting, and the app's own package identifier.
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

    // Set by the window mode.
    std::function<void(int)> applySleepTimeout;
    std::function<void()> applyQuit;

private:
    int sleepTimeout_ = 0;
    bool quitRequested_ = false;
    std::string packageId_;
};

} // namespace platform
