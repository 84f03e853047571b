/*
 * Shows and hides a scene's video panels for callers that reach it through the static handle,
 * which each holder overwrites on its first frame. Accepting the confirmation passes control to
 * the video service's ShowAd.
 */
#include "game/ads/static_ref.h"

#include "engine/core/engine.h"
#include "game/ads/inilization_rewarded_video.h"

namespace game {

void StaticRef::onStart()
{
    instnace = this;
}

void StaticRef::ShowConformationVideo()
{
    if (engine().scenes().activeName() == "Selection") {
        VideoConformiationScene->setActive(true);
    } else {
        VideoConformiation->setActive(true);
    }
}

void StaticRef::WatchVideoSure()
{
    InilizationRewardedVideo::instance->ShowAd();
}

void StaticRef::ShowNoInternet()
{
    NoInternet->setActive(true);
}

void StaticRef::ShowNoVideo()
{
    NoVideo->setActive(true);
}

void StaticRef::ClosedGameObj()
{
    NoVideo->setActive(false);
    NoInternet->setActive(false);
    VideoConformiation->setActive(false);
}

} // namespace game
