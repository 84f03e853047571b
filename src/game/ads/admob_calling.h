#pragma once

#include "engine/core/component.h"
#include "platform/ads/primary_ad_sdk.h"

#include <functional>
#include <string>

namespace game {

// The façade over the primary ad SDK: it requests and shows the bottom banner, the interstitial and the
// rewarded video and writes every SDK event to the debug log. It publishes itself in `_instance` only
// once its first requests are made, 0.2 s after its first frame; until then callers find it empty.
class AdmobCalling : public eng::Component {
public:
    static inline platform::SdkRef<platform::BannerView> bannerView;       // empty until requested
    static inline platform::SdkRef<platform::InterstitialAd> interstitial; // the latest one made
    static inline platform::SdkRef<platform::RewardBasedVideoAd> rewardBasedVideo;
    static inline eng::Handle<AdmobCalling> _instance;

    bool rewardCheck = false;    // the rewarded-video handlers are registered
    platform::AdRequest request; // reused for every rewarded-video load

    // Start-up: 0.2 s after the first frame, request the rewarded video, the interstitial and the
    // banner, then publish.
    eng::Sequence RegisterValues();

    // Registers the rewarded-video handlers the first time, then loads a rewarded video.
    void RequestRewardBasedVideo();
    bool HasRewardedAvaiable();
    void ShowRewardedAds();

    // Every request makes a new interstitial object; the previous one is dropped.
    void RequestInterstitial();
    // Requests a new interstitial when none is loaded, then tells whether one is loaded: right after
    // a new request that is false, so the caller moves on to its next ad source.
    bool HasAdmobInterstialAvaible();
    void ShowInterstialAd();

    // Creates, loads and shows the bottom banner, only when the remote switch "isShowAds" is on.
    void RequestBanner();
    // Without a banner these do nothing.
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();

    // Banner events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    // Interstitial events.
    void HandleOnAdLoadedIntersital();
    void HandleOnAdFailedToLoadIntersital(const std::string& message);
    void HandleOnAdOpenedIntersital();
    void HandleOnAdClosedIntersital();
    void HandleOnAdLeavingApplicationIntersital();
    // Rewarded-video events. The reward sends "VideoWatches" to the rewarded-video callback object.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const platform::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void describe(nlohmann::json& fields) const override;

protected:
    void onStart() override;

private:
    // Writes the text of any failure in `body` to the debug log; the game goes on.
    void guard(const std::function<void()>& body);
    void log(const std::string& text);
};

} // namespace game
