#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "platform/ads/video_ad_service.h"
#include "platform/network.h"

#include <memory>

namespace game {

// The rewarded-video router. A lock overlay registers its object as the callback object and asks for
// a video; the router checks the connection, then shows a rewarded video from the first ad source that
// has one ready: the primary SDK, the engine's video-ad service, the second SDK, the mediation SDK.
// Whichever source reports a watched video sends "VideoWatches" to the callback object.
class InilizationRewardedVideo : public eng::Component {
public:
    // Set by a lock overlay each time the player asks to watch; never cleared. Reads empty once that
    // overlay's object is destroyed, so a late reward reaches nobody.
    static inline eng::Handle<eng::GameObject> callBackObject;
    static inline eng::Handle<InilizationRewardedVideo> instance; // set on its first frame

    // Connectivity check, then CallingRewardedVideo.
    void ShowAd();
    // The waterfall; without a usable connection, the remote switch off or no source ready it reports
    // that no video is available.
    void CallingRewardedVideo(bool connected, const std::shared_ptr<platform::Ping>& ping);
    // Closes the scene's rewarded-video panels and opens its no-video panel (the boutique's own in "Dress").
    void ShowPanel();
    // The engine video-ad service's result: only a finished video rewards.
    void AdCallbackhanler(platform::ShowResult result);

protected:
    void onStart() override;
};

} // namespace game
