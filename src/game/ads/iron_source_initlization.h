#pragma once

#include "engine/core/component.h"
#include "platform/ads/mediation_sdk.h"

namespace game {

// Starts the mediation SDK for rewarded videos and interstitials, asks for a first interstitial and
// listens to its fourteen events. A rewarded video sends "VideoWatches" to the rewarded-video callback
// object. Closing an interstitial or earning a reward gives the game its sound back as the player
// left it (the SDK's ad may have silenced it).
class IronSourceInitlization : public eng::Component {
public:
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const platform::MediationError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const platform::MediationError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const platform::MediationPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const platform::MediationError& error);

protected:
    void onStart() override;

private:
    void restoreSound();
};

} // namespace game
