#pragma once

#include "game/ads/rewarded_video_lock.h"

namespace game {

// The lock overlay of every scene but the boutique: it asks through the scene's StaticRef panels.
class RewardedVideoAdCaller : public RewardedVideoLock {
public:
    // With any reachability: register for the reward and open the confirmation; without: the
    // no-internet panel, and the callback object stays as it was.
    void WatchRewardedVideo();

protected:
    void closePanels() override;
};

} // namespace game
