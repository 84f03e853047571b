/*
 * Holds a rewarded video, an interstitial and a banner from the primary ad SDK and forwards
 * requests to them. Starting the component runs RegisterValues, which requests all three after a
 * short wait and then publishes the object in _instance. The ad objects report back through
 * relayed handlers that write to the debug log; the reward handler also messages the object held
 * in InilizationRewardedVideo. The Has and Show methods of the rewarded video and the interstitial
 * use pointers set by the matching request, so that request has to come first, while the banner
 * may be absent for the whole run.
 */
#include "game/ads/admob_calling.h"

#include "engine/core/engine.h"
#include "game/ads/ads_defination.h"
#include "game/ads/inilization_rewarded_video.h"
#include "platform/ads/ad_networks.h"
#include "platform/remote_config.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// SDK events outlive scenes: a handler reaches the façade through a handle and does nothing once the
// façade is gone.
template <class... Args> auto relay(AdmobCalling& self, void (AdmobCalling::*handler)(Args...))
{
    // Args is deduced from the handler's signature, so the same template serves events without
    // arguments, those with a message and the one with a reward.
    return [target = eng::Handle<AdmobCalling>(self), handler](Args... args) {
        if (AdmobCalling* facade = target.get()) {
            (facade->*handler)(args...);
        }
    };
}

} // namespace

void AdmobCalling::onStart()
{
    start(RegisterValues());
}

eng::Sequence AdmobCalling::RegisterValues()
{
    // The rest runs after the wait, so until then _instance does not point here and no ad object
    // has been requested by this coroutine.
    co_await eng::wait(0.2);
    RequestRewardBasedVideo();
    RequestInterstitial();
    RequestBanner();
    // Published last, so code that finds the façade through _instance comes after the three
    // requests. Each request catches its own standard exceptions, so a failure in one still lets
    // the next run and this line be reached.
    _instance = this;
}

// Runs the body at once, which is why callers can capture by reference. Exceptions derived from
// std::exception end the body early and are logged; other types pass through to the caller.
void AdmobCalling::guard(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        log(error.what());
    }
}

void AdmobCalling::log(const std::string& text)
{
    engine().log().debug(text);
}

void AdmobCalling::RequestRewardBasedVideo()
{
    guard([&] {
        // The object is fetched and the handlers subscribed on the first pass only; later calls go
        // straight to loadAd. The flag turns true at the end of the setup, so an exception before
        // that sends the next call through it again.
        if (!rewardCheck) {
            rewardBasedVideo = platform::PrimaryAdSdk::of(engine()).rewardBasedVideo();
            auto& video = *rewardBasedVideo;
            video.onAdLoaded += relay(*this, &AdmobCalling::HandleRewardBasedVideoLoaded);
            video.onAdFailedToLoad += relay(*this, &AdmobCalling::HandleRewardBasedVideoFailedToLoad);
            video.onAdOpening += relay(*this, &AdmobCalling::HandleRewardBasedVideoOpened);
            video.onAdStarted += relay(*this, &AdmobCalling::HandleRewardBasedVideoStarted);
            video.onAdRewarded += relay(*this, &AdmobCalling::HandleRewardBasedVideoRewarded);
            video.onAdClosed += relay(*this, &AdmobCalling::HandleRewardBasedVideoClosed);
            video.onAdLeavingApplication +=
                relay(*this, &AdmobCalling::HandleRewardBasedVideoLeftApplication);
            request = platform::AdRequest{};
            rewardCheck = true;
        }
        rewardBasedVideo->loadAd(request, AdsDefination::Instance->admobRewarded);
    });
}

bool AdmobCalling::HasRewardedAvaiable()
{
    // Needs RequestRewardBasedVideo to have set the pointer.
    return rewardBasedVideo->isLoaded();
}

void AdmobCalling::ShowRewardedAds()
{
    rewardBasedVideo->show();
}

void AdmobCalling::RequestInterstitial()
{
    guard([&] {
        // Unlike the rewarded video, a new object is made for each request and replaces the held
        // one, so the handlers have to be subscribed each time.
        interstitial =
            platform::PrimaryAdSdk::of(engine()).createInterstitial(AdsDefination::Instance->admobInterstial);
        auto& ad = *interstitial;
        ad.onAdLoaded += relay(*this, &AdmobCalling::HandleOnAdLoadedIntersital);
        ad.onAdFailedToLoad += relay(*this, &AdmobCalling::HandleOnAdFailedToLoadIntersital);
        ad.onAdOpening += relay(*this, &AdmobCalling::HandleOnAdOpenedIntersital);
        ad.onAdClosed += relay(*this, &AdmobCalling::HandleOnAdClosedIntersital);
        ad.onAdLeavingApplication += relay(*this, &AdmobCalling::HandleOnAdLeavingApplicationIntersital);
        ad.loadAd(platform::AdRequest{});
    });
}

bool AdmobCalling::HasAdmobInterstialAvaible()
{
    // Asking is not a plain query: when nothing is loaded it starts a new request. The second
    // check then looks at the newly created object, so it gives true only if that ad is loaded by
    // the time the request returns.
    if (!interstitial->isLoaded()) {
        RequestInterstitial();
    }
    return interstitial->isLoaded();
}

void AdmobCalling::ShowInterstialAd()
{
    interstitial->show();
}

void AdmobCalling::RequestBanner()
{
    guard([&] {
        // Asked once per run: with the switch off now, the run has no banner even if it turns on later.
        if (!platform::RemoteConfig::of(engine()).getBool("isShowAds")) {
            return;
        }
        // With the switch off this is not reached and bannerView stays as it was, which is why
        // ShowBanner, HideBanner and DestoryBanner test it first.
        bannerView = platform::PrimaryAdSdk::of(engine()).createBanner(AdsDefination::Instance->admobBanner,
                                                                       platform::AdSize::SmartBanner,
                                                                       platform::AdPosition::Bottom);
        auto& banner = *bannerView;
        banner.onAdLoaded += relay(*this, &AdmobCalling::HandleOnAdLoaded);
        banner.onAdFailedToLoad += relay(*this, &AdmobCalling::HandleOnAdFailedToLoad);
        banner.onAdOpening += relay(*this, &AdmobCalling::HandleOnAdOpened);
        banner.onAdClosed += relay(*this, &AdmobCalling::HandleOnAdClosed);
        banner.onAdLeavingApplication += relay(*this, &AdmobCalling::HandleOnAdLeavingApplication);
        banner.loadAd(platform::AdRequest{});
        // Called right after loadAd, without waiting for onAdLoaded.
        banner.show();
    });
}

void AdmobCalling::ShowBanner()
{
    guard([&] {
        if (bannerView) {
            bannerView->show();
        }
    });
}

void AdmobCalling::HideBanner()
{
    if (bannerView) {
        bannerView->hide();
    }
}

void AdmobCalling::DestoryBanner()
{
    guard([&] {
        if (bannerView) {
            bannerView->destroy();
        }
    });
}

void AdmobCalling::HandleOnAdLoaded()
{
    log("HandleAdLoaded event received");
}

void AdmobCalling::HandleOnAdFailedToLoad(const std::string& message)
{
    log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobCalling::HandleOnAdOpened()
{
    log("HandleAdOpened event received");
}

void AdmobCalling::HandleOnAdClosed()
{
    log("HandleAdClosed event received");
}

void AdmobCalling::HandleOnAdLeavingApplication()
{
    log("HandleAdLeavingApplication event received");
}

void AdmobCalling::HandleOnAdLoadedIntersital()
{
    // Same text as the banner's handler, so this log line alone does not tell which of the two ads
    // it came from.
    log("HandleAdLoaded event received");
}

void AdmobCalling::HandleOnAdFailedToLoadIntersital(const std::string& message)
{
    log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobCalling::HandleOnAdOpenedIntersital()
{
    log("HandleAdOpened event received");
}

void AdmobCalling::HandleOnAdClosedIntersital()
{
    log("HandleAdClosed event received");
}

void AdmobCalling::HandleOnAdLeavingApplicationIntersital()
{
    log("HandleAdLeavingApplication event received");
}

void AdmobCalling::HandleRewardBasedVideoLoaded()
{
    log("HandleRewardBasedVideoLoaded event received");
}

void AdmobCalling::HandleRewardBasedVideoFailedToLoad(const std::string& message)
{
    guard([&] { log("HandleRewardBasedVideoFailedToLoad event received with message: " + message); });
}

void AdmobCalling::HandleRewardBasedVideoOpened()
{
    log("HandleRewardBasedVideoOpened event received");
}

void AdmobCalling::HandleRewardBasedVideoStarted()
{
    log("HandleRewardBasedVideoStarted event received");
}

void AdmobCalling::HandleRewardBasedVideoRewarded(const platform::Reward& reward)
{
    guard([&] {
        // The receiver is looked up when the reward arrives, not when the video was shown. If the
        // handle no longer resolves, the reward is only logged.
        if (eng::GameObject* receiver = InilizationRewardedVideo::callBackObject.get()) {
            // Sent before the log line; a standard exception thrown from here is logged by guard
            // and the line below is skipped.
            receiver->sendMessage("VideoWatches");
        }
        log("HandleRewardBasedVideoRewarded event received for " + eng::formatNumber(reward.amount) + " " +
            reward.type);
    });
}

void AdmobCalling::HandleRewardBasedVideoClosed()
{
    log("HandleRewardBasedVideoClosed event received");
}

void AdmobCalling::HandleRewardBasedVideoLeftApplication()
{
    log("HandleRewardBasedVideoLeftApplication event received");
}

void AdmobCalling::describe(nlohmann::json& fields) const
{
    // True only for the façade that _instance points to, so it stays false until RegisterValues
    // has finished.
    fields["published"] = _instance.get() == this;
    // The state comes from AdNetworks rather than from bannerView, so it does not depend on what
    // this object holds. There is no default case: a value outside these three would leave the
    // field out.
    switch (platform::AdNetworks::of(engine()).banner().state) {
    case platform::AdNetworks::BannerState::Absent:
        fields["banner"] = "absent";
        break;
    case platform::AdNetworks::BannerState::Hidden:
        fields["banner"] = "hidden";
        break;
    case platform::AdNetworks::BannerState::Shown:
        fields["banner"] = "shown";
        break;
    }
}

} // namespace game
