/*
 * Runs the lock's tap and unlock steps against the boutique's two panels.
 */
#include "game/ads/rewarded_video_canvas.h"

#include "game/character/botique.h"

namespace game {

void RewardedVideoCanvas::WatchRewardedVideo()
{
    if (reachable()) {
        registerForReward();
        Botique::Instance->ConfirmVideo->setActive(true);
    } else {
        Botique::Instance->InternetNotAvailable->setActive(true);
    }
}

void RewardedVideoCanvas::closePanels()
{
    // A stored unlock gets here on the overlay's first frame, so Botique::Instance must be set by
    // then.
    Botique::Instance->ConfirmVideo->setActive(false);
    Botique::Instance->InternetNotAvailable->setActive(false);
}

} // namespace game
