/*
 * Opens the StaticRef panels when a locked item is tapped and closes them after the unlock.
 */
#include "game/ads/rewarded_video_ad_caller.h"

#include "game/ads/static_ref.h"

namespace game {

void RewardedVideoAdCaller::WatchRewardedVideo()
{
    if (reachable()) {
        registerForReward();
        StaticRef::instnace->ShowConformationVideo();
    } else {
        StaticRef::instnace->ShowNoInternet();
    }
}

void RewardedVideoAdCaller::closePanels()
{
    // A stored unlock can run before the scene's StaticRef has published itself, so a missing
    // holder is skipped.
    if (StaticRef* panels = StaticRef::instnace.get()) {
        panels->ClosedGameObj();
    }
}

} // namespace game
