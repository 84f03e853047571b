#pragma once

#include "engine/core/engine.h"
#include "platform/ads/ad_types.h"

#include <string>
#include <vector>

namespace platform {

enum class MediationAdUnit { RewardedVideo, Interstitial };

struct MediationError {
    int code = 0;
    std::string description;
};

struct MediationPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// The mediation SDK: interstitials loaded on request, rewarded videos loaded by the SDK itself after
// init() and after each show (reported through the availability event). A rewarded video raises
// opened, started, ended, rewarded, closed when watched; opened, started, closed when skipped.
class MediationSdk {
public:
    static MediationSdk& of(eng::Engine& engine);
    virtual ~MediationSdk() = default;

    virtual void init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo() = 0;

    AdEvent<> interstitialAdReadyEvent;
    AdEvent<const MediationError&> interstitialAdLoadFailedEvent;
    AdEvent<> interstitialAdShowSucceededEvent;
    AdEvent<const MediationError&> interstitialAdShowFailedEvent;
    AdEvent<> interstitialAdClickedEvent;
    AdEvent<> interstitialAdOpenedEvent;
    AdEvent<> interstitialAdClosedEvent;
    AdEvent<> rewardedVideoAdOpenedEvent;
    AdEvent<> rewardedVideoAdClosedEvent;
    AdEvent<bool> rewardedVideoAvailabilityChangedEvent;
    AdEvent<> rewardedVideoAdStartedEvent;
    AdEvent<> rewardedVideoAdEndedEvent;
    AdEvent<const MediationPlacement&> rewardedVideoAdRewardedEvent;
    AdEvent<const MediationError&> rewardedVideoAdShowFailedEvent;
};

} // namespace platform
