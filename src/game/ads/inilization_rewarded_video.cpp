/*
 * A request for a rewarded video passes through here in two steps: ShowAd starts a connectivity
 * check, and its later answer enters CallingRewardedVideo, which goes through the ad sources or
 * ends in ShowPanel. Of the four sources only the engine's video service reports its result back
 * to this class, through AdCallbackhanler; the others reward from their own event handlers. All of
 * them meet in callBackObject, which has to be set before the video is asked for.
 */
#include "game/ads/inilization_rewarded_video.h"

#include "engine/core/engine.h"
#include "game/ads/ad_waterfall.h"
#include "game/ads/admob_calling.h"
#include "game/ads/internet_connectivity.h"
#include "game/ads/static_ref.h"
#include "game/character/botique.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/second_ad_sdk.h"
#include "platform/remote_config.h"

namespace game {

void InilizationRewardedVideo::onStart()
{
    // Set without a test, so the router that started last is the one found here.
    instance = this;
}

// The connectivity checker must already exist. If it is busy it drops the request, and then
// neither a video nor a panel follows.
void InilizationRewardedVideo::ShowAd()
{
    // The check answers frames later, maybe after this router is gone: reach it through a handle.
    InternetConnectivity::_instance->CheckInternetConnection(
        [router = eng::Handle<InilizationRewardedVideo>(this)](bool connected,
                                                               std::shared_ptr<platform::Ping> ping) {
            if (InilizationRewardedVideo* self = router.get()) {
                self->CallingRewardedVideo(connected, ping);
            }
        });
}

void InilizationRewardedVideo::CallingRewardedVideo(bool connected, const std::shared_ptr<platform::Ping>&)
{
    // The remote switch is read only after a good connection, and either one missing ends in the
    // same panel.
    if (!connected || !platform::RemoteConfig::of(engine()).getBool("isShowAds")) {
        ShowPanel();
        return;
    }
    try {
        auto& video = platform::VideoAdService::of(engine());
        auto& second = platform::SecondAdSdk::of(engine());
        auto& mediation = platform::MediationSdk::of(engine());
        // This asks the device itself, since `connected` is only what the caller passed in.
        if (platform::Network::of(engine()).reachability() == platform::Reachability::NotReachable) {
            ShowPanel();
            return;
        }
        // The video service's result comes frames later, maybe after this router is gone.
        auto reward = [router = eng::Handle<InilizationRewardedVideo>(this)](platform::ShowResult result) {
            if (InilizationRewardedVideo* self = router.get()) {
                self->AdCallbackhanler(result);
            }
        };
        constexpr const char* placement = platform::VideoAdService::rewardedPlacement;
        // The order of the entries is the priority. Each has a readiness test and a show step; the
        // primary and the second SDK also have a load step, so that a video may be ready at a
        // later request.
        bool shown = showFromFirstReady({
            {[] { return AdmobCalling::_instance->HasRewardedAvaiable(); },
             [] { AdmobCalling::_instance->ShowRewardedAds(); },
             [] { AdmobCalling::_instance->RequestRewardBasedVideo(); }},
            {[&] { return video.isReady(placement); }, [&] { video.show(placement, reward); }},
            {[&] { return second.isIncentInterstitialReady(); }, [&] { second.showRewardedInterstitial(); },
             [&] { second.loadRewardedInterstitial(); }},
            {[&] { return mediation.isRewardedVideoAvailable(); }, [&] { mediation.showRewardedVideo(); }},
        });
        if (!shown) {
            ShowPanel();
        }
    } catch (const std::exception& error) {
        // A failure in any source ends the whole attempt: it is logged, and no panel opens.
        engine().log().debug(error.what());
    }
}

void InilizationRewardedVideo::ShowPanel()
{
    StaticRef* panels = StaticRef::instnace.get();
    // A scene may have no StaticRef. Where it has one, its open panels are closed first, so the
    // no-video panel does not open on top of them.
    if (panels != nullptr) {
        panels->ClosedGameObj();
    }
    // In "Dress" the boutique must exist, while StaticRef may be absent; in other scenes without a
    // StaticRef nothing is shown.
    if (engine().scenes().activeName() == "Dress") {
        Botique::Instance->ShowNotAvailable();
    } else if (panels != nullptr) {
        panels->ShowNoVideo();
    }
}

void InilizationRewardedVideo::AdCallbackhanler(platform::ShowResult result)
{
    try {
        switch (result) {
        case platform::ShowResult::Skipped:
            engine().log().debug("Ad Skipped");
            break;
        case platform::ShowResult::Finished:
            engine().log().debug("Ad Finished. Rewarding player...");
            // The handle is read now, not when the video began, so the reward goes to the object
            // registered last.
            if (eng::GameObject* receiver = callBackObject.get()) {
                receiver->sendMessage("VideoWatches");
            }
            break;
        case platform::ShowResult::Failed:
            break;
        }
    } catch (const std::exception& error) {
        engine().log().debug(error.what());
    }
}

} // namespace game
