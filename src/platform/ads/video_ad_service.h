#pragma once

#include "engine/core/engine.h"

#include <functional>
#include <string>

namespace platform {

enum class ShowResult { Finished, Skipped, Failed };

// The engine's video-ad service: placements by name, "" being the default placement (a skippable
// video) and "rewardedVideo" the rewarded one. After initialize() the service loads every placement
// on its own and loads it again after each show.
class VideoAdService {
public:
    static constexpr const char* defaultPlacement = "video";
    static constexpr const char* rewardedPlacement = "rewardedVideo";

    static VideoAdService& of(eng::Engine& engine);
    virtual ~VideoAdService() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(const std::string& placement = "") const = 0;
    // Shows the placement; `result` (optional) learns how it ended. A placement that is not ready
    // ends at once with Failed.
    virtual void show(const std::string& placement = "", std::function<void(ShowResult)> result = {}) = 0;
};

} // namespace platform
