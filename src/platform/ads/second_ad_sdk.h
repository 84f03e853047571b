#pragma once

#include "engine/core/engine.h"

#include <string>

namespace platform {

// The second ad SDK. It reports everything as text events, delivered as the named message
// "onAppLovinEventReceived" (one string argument) to the first scene object with the receiver's name:
//   "LOADEDINTER", "LOADEDREWARDED"            an interstitial / a rewarded interstitial loaded
//   "LOADFAILED"                               a load failed
//   "DISPLAYEDINTER", "HIDDENINTER"            an interstitial opened / closed
//   "DISPLAYEDREWARDED", "VIDEOBEGAN", "VIDEOSTOPPED", "HIDDENREWARDED"   a rewarded interstitial's show
//   "REWARDAPPROVEDINFO|AMOUNT|CURRENCY"       a reward was approved (the video was watched to the end)
//   "USERCLOSEDEARLY"                          the player skipped the rewarded interstitial
// Nothing loads before setSdkKey() and initializeSdk(); loads fail while the key is empty.
class SecondAdSdk {
public:
    static constexpr const char* eventMessage = "onAppLovinEventReceived";

    static SecondAdSdk& of(eng::Engine& engine);
    virtual ~SecondAdSdk() = default;

    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;
    // Names the scene object that receives the events from now on.
    virtual void setEventReceiver(const std::string& objectName) = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewardedInterstitial() = 0;
    virtual bool isIncentInterstitialReady() const = 0;
    virtual void showRewardedInterstitial() = 0;
};

} // namespace platform
