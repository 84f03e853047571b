/*
 * Showing an interstitial is split in two because the connectivity check answers later:
 * startTrigger decides whether to ask, and showInterstitialFromFirstReadySource acts on the answer
 * the caller passes on. Nothing is stored here between them; the two flags belong to the caller.
 */
#include "game/ads/interstitial_waterfall.h"

#include "game/ads/ad_waterfall.h"
#include "game/ads/admob_calling.h"
#include "game/ads/internet_connectivity.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/second_ad_sdk.h"
#include "platform/ads/video_ad_service.h"
#include "platform/remote_config.h"

namespace game {

bool startTrigger(eng::Engine& engine, bool& classFlag, bool& mayShowAds,
                  std::function<void(bool connected, std::shared_ptr<platform::Ping> ping)> answer)
{
    // The first call finds the flag false, sets it and shows nothing. A later trigger of that
    // class finds it true and goes on if its own mayShowAds is still true.
    if (!classFlag) {
        classFlag = true;
        mayShowAds = false;
        return false;
    }
    if (!mayShowAds) {
        return false;
    }
    if (platform::Network::of(engine).reachability() == platform::Reachability::NotReachable) {
        return false;
    }
    // True means only that the check was asked for: a busy checker drops the request and `answer`
    // is never called.
    InternetConnectivity::_instance->CheckInternetConnection(std::move(answer));
    return true;
}

void showInterstitialFromFirstReadySource(eng::Engine& engine, bool connected)
{
    if (!platform::RemoteConfig::of(engine).getBool("isShowAds") || !connected) {
        return;
    }
    try {
        auto& video = platform::VideoAdService::of(engine);
        auto& second = platform::SecondAdSdk::of(engine);
        auto& mediation = platform::MediationSdk::of(engine);
        // Entries are in order of priority; the video service has no load step.
        showFromFirstReady({
            // The primary SDK's readiness query asks for a new ad itself.
            {[] { return AdmobCalling::_instance->HasAdmobInterstialAvaible(); },
             [] { AdmobCalling::_instance->ShowInterstialAd(); }},
            {[&] { return video.isReady(); }, [&] { video.show(); }},
            {[&] { return second.hasPreloadedInterstitial(); }, [&] { second.showInterstitial(); },
             [&] { second.preloadInterstitial(); }},
            {[&] { return mediation.isInterstitialReady(); }, [&] { mediation.showInterstitial(); },
             [&] { mediation.loadInterstitial(); }},
        });
    } catch (const std::exception& error) {
        engine.log().debug(error.what());
    }
}

} // namespace game
