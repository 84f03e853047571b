#pragma once

#include "game/ads/rewarded_video_lock.h"

namespace game {

// The lock overlay of the boutique: it asks through the boutique's own panels.
class RewardedVideoCanvas : public RewardedVideoLock {
public:
    // With any reachability: register for the reward and open the boutique's confirmation; without:
    // its no-internet panel.
    void WatchRewardedVideo();

protected:
    void closePanels() override;
};

} // namespace game
