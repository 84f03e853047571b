/*
 * The mediation SDK's events are tied here to the component's handlers, and only two of those act:
 * a closed interstitial restores the sound, and an earned reward sends the message and then
 * restores it. The app key comes from AdsDefination, so that object must have been created before
 * this one starts. The other handlers are subscribed but empty, and are the places to add a
 * reaction to their events.
 */
#include "game/ads/iron_source_initlization.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/ads/ads_defination.h"
#include "game/ads/inilization_rewarded_video.h"
#include "game/app/game_manager.h"

namespace game {

namespace {

// SDK events outlive scenes: a handler reaches the component through a handle and does nothing once
// it is gone.
template <class... Args>
auto relay(IronSourceInitlization& self, void (IronSourceInitlization::*handler)(Args...))
{
    // The argument types are deduced from the handler, so one template fits every event: for
    // InterstitialAdReadyEvent the pack is empty, for RewardedVideoAvailabilityChangedEvent it is
    // a single bool. Target and handler are captured by value, as the lambda outlives this call.
    return [target = eng::Handle<IronSourceInitlization>(self), handler](Args... args) {
        if (IronSourceInitlization* component = target.get()) {
            (component->*handler)(args...);
        }
    };
}

} // namespace

void IronSourceInitlization::onStart()
{
    // The steps share one try block, so a failure skips all that follow: if init throws, no
    // handler is attached and no interstitial is requested. The game itself goes on.
    try {
        auto& sdk = platform::MediationSdk::of(engine());
        sdk.init(AdsDefination::Instance->ironSourceId,
                 {platform::MediationAdUnit::RewardedVideo, platform::MediationAdUnit::Interstitial});
        sdk.interstitialAdReadyEvent += relay(*this, &IronSourceInitlization::InterstitialAdReadyEvent);
        sdk.interstitialAdLoadFailedEvent +=
            relay(*this, &IronSourceInitlization::InterstitialAdLoadFailedEvent);
        sdk.interstitialAdShowSucceededEvent +=
            relay(*this, &IronSourceInitlization::InterstitialAdShowSucceededEvent);
        sdk.interstitialAdShowFailedEvent +=
            relay(*this, &IronSourceInitlization::InterstitialAdShowFailedEvent);
        sdk.interstitialAdClickedEvent += relay(*this, &IronSourceInitlization::InterstitialAdClickedEvent);
        sdk.interstitialAdOpenedEvent += relay(*this, &IronSourceInitlization::InterstitialAdOpenedEvent);
        sdk.interstitialAdClosedEvent += relay(*this, &IronSourceInitlization::InterstitialAdClosedEvent);
        sdk.rewardedVideoAdOpenedEvent += relay(*this, &IronSourceInitlization::RewardedVideoAdOpenedEvent);
        sdk.rewardedVideoAdClosedEvent += relay(*this, &IronSourceInitlization::RewardedVideoAdClosedEvent);
        sdk.rewardedVideoAvailabilityChangedEvent +=
            relay(*this, &IronSourceInitlization::RewardedVideoAvailabilityChangedEvent);
        sdk.rewardedVideoAdStartedEvent += relay(*this, &IronSourceInitlization::RewardedVideoAdStartedEvent);
        sdk.rewardedVideoAdEndedEvent += relay(*this, &IronSourceInitlization::RewardedVideoAdEndedEvent);
        sdk.rewardedVideoAdRewardedEvent +=
            relay(*this, &IronSourceInitlization::RewardedVideoAdRewardedEvent);
        sdk.rewardedVideoAdShowFailedEvent +=
            relay(*this, &IronSourceInitlization::RewardedVideoAdShowFailedEvent);
        // Asked for last, when the handlers are in place, so the outcome of this first load
        // already has a receiver.
        sdk.loadInterstitial();
    } catch (const std::exception& error) {
        engine().log().debug(error.what());
    }
}

void IronSourceInitlization::restoreSound()
{
    // Full volume only when the player has not muted the game in the menu.
    bool soundOn = true;
    // Without a GameManager there is no mute setting to read, and the sound comes back on.
    if (GameManager* manager = GameManager::instance.get()) {
        soundOn = manager->GameAudio;
    }
    // The master volume is set to exactly 1 or 0, so a level in between set elsewhere is not kept.
    eng::AudioSystem::of(engine()).setMasterVolume(soundOn ? 1.0f : 0.0f);
}

void IronSourceInitlization::InterstitialAdReadyEvent() {}
// A failed load is not retried here; the interstitial waterfall asks for a new one when it finds
// no source ready.
void IronSourceInitlization::InterstitialAdLoadFailedEvent(const platform::MediationError&) {}
void IronSourceInitlization::InterstitialAdShowSucceededEvent() {}
void IronSourceInitlization::InterstitialAdShowFailedEvent(const platform::MediationError&) {}
void IronSourceInitlization::InterstitialAdClickedEvent() {}
void IronSourceInitlization::InterstitialAdOpenedEvent() {}

void IronSourceInitlization::InterstitialAdClosedEvent()
{
    restoreSound();
}

void IronSourceInitlization::RewardedVideoAdOpenedEvent() {}
void IronSourceInitlization::RewardedVideoAdClosedEvent() {}
void IronSourceInitlization::RewardedVideoAvailabilityChangedEvent(bool) {}
void IronSourceInitlization::RewardedVideoAdStartedEvent() {}
void IronSourceInitlization::RewardedVideoAdEndedEvent() {}

// The placement is ignored: every placement earns the same message.
void IronSourceInitlization::RewardedVideoAdRewardedEvent(const platform::MediationPlacement&)
{
    try {
        // Empty when no overlay has asked for a video or its object is gone; the reward then goes
        // to nobody, but the sound is still restored.
        if (eng::GameObject* receiver = InilizationRewardedVideo::callBackObject.get()) {
            receiver->sendMessage("VideoWatches");
        }
    } catch (const std::exception& error) {
        engine().log().debug(error.what());
    }
    // Kept outside the try block, so the sound returns even when handling the message throws.
    restoreSound();
}

void IronSourceInitlization::RewardedVideoAdShowFailedEvent(const platform::MediationError&) {}

} // namespace game
