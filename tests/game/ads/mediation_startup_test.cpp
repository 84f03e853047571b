/*
 * Starts two simulated ad SDKs and checks what their start-up leaves behind: subscribed handlers,
 * loaded ads, log lines and a route for rewards. The ad tests build an UnlockRun, let simulated
 * time pass so that start-up and loading can finish, then read the SDK's state or raise one of its
 * events by hand. A reward travels from the SDK event through the game's handler to the object in
 * the static callBackObject, where a counting probe stands in for the lock. The sound test runs
 * the full game instead, because the stored choice is applied by the menu.
 */
#include "engine/audio/audio_source.h"
#include "game/ads/unlock_test_support.h"
#include "game/app/game_manager.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using platform::AdFill;
using platform::AdFormat;
using platform::AdSource;

namespace {

// Stands for the lock overlay that registered itself for the reward.
class RewardProbe : public eng::Component {
public:
    int watched = 0;
    void VideoWatches() { ++watched; }
};

// Call this after the UnlockRun exists, because its constructor clears the static callBackObject.
// The type and its op are registered by name since the reward arrives as the message
// "VideoWatches", not as a direct call.
RewardProbe& registerProbe(eng::Engine& engine)
{
    eng::TypeRegistry::global()
        .add<RewardProbe>("RewardProbe")
        .op("VideoWatches", &RewardProbe::VideoWatches);
    auto& probe = engine.create("Overlay").add<RewardProbe>();
    game::InilizationRewardedVideo::callBackObject = &probe.gameObject();
    return probe;
}

} // namespace

TEST(MediationStartUp, InitialisesRegistersEveryHandlerAndAsksForAnInterstitial)
{
    UnlockRun run;
    run.advance(1.0);
    auto& sdk = platform::MediationSdk::of(run.engine);
    // Comparing with exactly 1 catches a forgotten subscription (0) as well as a handler added
    // twice (2), which would pay a reward twice.
    for (std::size_t count :
         {sdk.interstitialAdReadyEvent.handlerCount(), sdk.interstitialAdLoadFailedEvent.handlerCount(),
          sdk.interstitialAdShowSucceededEvent.handlerCount(),
          sdk.interstitialAdShowFailedEvent.handlerCount(), sdk.interstitialAdClickedEvent.handlerCount(),
          sdk.interstitialAdOpenedEvent.handlerCount(), sdk.interstitialAdClosedEvent.handlerCount(),
          sdk.rewardedVideoAdOpenedEvent.handlerCount(), sdk.rewardedVideoAdClosedEvent.handlerCount(),
          sdk.rewardedVideoAvailabilityChangedEvent.handlerCount(),
          sdk.rewardedVideoAdStartedEvent.handlerCount(), sdk.rewardedVideoAdEndedEvent.handlerCount(),
          sdk.rewardedVideoAdRewardedEvent.handlerCount(),
          sdk.rewardedVideoAdShowFailedEvent.handlerCount()}) {
        EXPECT_EQ(count, 1u);
    }
    EXPECT_TRUE(sdk.isInterstitialReady()) << "the first interstitial was asked for";
    EXPECT_TRUE(sdk.isRewardedVideoAvailable()) << "the rewarded unit was initialised";
}

TEST(MediationStartUp, AStartUpErrorIsLoggedAndSkipsTheRest)
{
    // With the second argument false the constructor adds neither SDK component, so the app key
    // can be changed before the component that uses it is added below.
    UnlockRun run(true, false);
    run.definition->ironSourceId = ""; // the simulated SDK refuses an empty app key
    run.object->add<game::IronSourceInitlization>();
    run.advance(1.0);
    EXPECT_TRUE(run.engine.log().contains("Mediation SDK: the app key is empty"));
    auto& sdk = platform::MediationSdk::of(run.engine);
    // No handler at all shows that the error stops the start-up before it subscribes, not just
    // before it loads an ad.
    EXPECT_EQ(sdk.interstitialAdReadyEvent.handlerCount(), 0u);
    EXPECT_FALSE(sdk.isInterstitialReady());
}

TEST(MediationStartUp, ARewardReachesTheCallbackObjectOnlyWhileItExists)
{
    UnlockRun run;
    run.advance(1.0);
    auto& probe = registerProbe(run.engine);
    auto& sdk = platform::MediationSdk::of(run.engine);
    sdk.rewardedVideoAdRewardedEvent.raise(run.engine.log(), "test", platform::MediationPlacement{});
    EXPECT_EQ(probe.watched, 1);
    run.engine.destroy(probe.gameObject());
    // Lets the engine finish the removal before the next reward is raised. From here the probe
    // reference must not be read, so the last check looks at the log instead of the counter.
    run.frames(1);
    sdk.rewardedVideoAdRewardedEvent.raise(run.engine.log(), "test", platform::MediationPlacement{});
    EXPECT_FALSE(run.engine.log().contains("Overlay has no receiver for VideoWatches"));
}

TEST(MediationStartUp, ClosingAnAdGivesBackThePlayersSoundChoice)
{
    // The player's choice from the menu's sound switch, with the ad's own silence over it.
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        GameFixture game;
        // The choice has to be stored before the game starts, so that it is there when the menu
        // reads it.
        game.settings().setInt("MuteGame", muted ? 1 : 0);
        game.start();
        game.advance(4.0); // the menu applies the stored choice
        ASSERT_EQ(game.activeScene(), 1);
        auto& audio = eng::AudioSystem::of(game.engine());
        ASSERT_EQ(audio.masterVolume(), muted ? 0.0f : 1.0f);
        auto& sdk = platform::MediationSdk::of(game.engine());
        // In the muted round this changes nothing, and the round proves that closing an ad does
        // not simply set the volume to 1. The round with sound on proves that 0 goes back to 1.
        audio.setMasterVolume(0.0f);
        sdk.interstitialAdClosedEvent.raise(game.engine().log(), "test");
        EXPECT_EQ(audio.masterVolume(), muted ? 0.0f : 1.0f);
        // The close event has already restored the volume, so it is silenced again to test the
        // reward handler on its own.
        audio.setMasterVolume(0.0f);
        sdk.rewardedVideoAdRewardedEvent.raise(game.engine().log(), "test", platform::MediationPlacement{});
        EXPECT_EQ(audio.masterVolume(), muted ? 0.0f : 1.0f);
    }
}

TEST(SecondSdkStartUp, TheSdkIsReadyAndItsEventsReachTheNamedObject)
{
    UnlockRun run;
    run.advance(1.0);
    auto& sdk = platform::SecondAdSdk::of(run.engine);
    EXPECT_TRUE(sdk.isIncentInterstitialReady());
    EXPECT_TRUE(sdk.hasPreloadedInterstitial());
    // UnlockRun creates an object of this name, so the complaint would mean that the load event
    // was sent before the object could be found.
    EXPECT_FALSE(run.engine.log().contains(
        "Second ad SDK: no object named SecondSdkEvents for the event LOADEDINTER"));
}

TEST(SecondSdkStartUp, EventTexts)
{
    // Expected outcome for one event text: how often the probe is told of a reward, and whether
    // the log grows.
    struct Case {
        const char* text;
        int watched;
        bool error;
    };
    // The amount must be a finite decimal number and a currency must follow it; a further field,
    // as in "10|coins" against "2.5|gems|x", does no harm. The rows with nan, inf and 0x10 matter
    // because strtod would accept them, and 1e400 is beyond the largest double, about 1.8e308.
    for (const Case& c :
         {Case{"REWARDAPPROVEDINFO|10|coins", 1, false}, Case{"REWARDAPPROVEDINFO|2.5|gems|x", 1, false},
          Case{"REWARDAPPROVEDINFO|10", 0, true}, Case{"REWARDAPPROVEDINFO|ten|coins", 0, true},
          Case{"REWARDAPPROVEDINFO||coins", 0, true}, Case{"REWARDAPPROVEDINFO|nan|coins", 0, true},
          Case{"REWARDAPPROVEDINFO|inf|coins", 0, true}, Case{"REWARDAPPROVEDINFO|-INF|coins", 0, true},
          Case{"REWARDAPPROVEDINFO|NaN(1)|coins", 0, true}, Case{"REWARDAPPROVEDINFO|1e400|coins", 0, true},
          Case{"REWARDAPPROVEDINFO|0x10|coins", 0, true}, Case{"LOADEDINTER", 0, false},
          Case{"LOADFAILED", 0, false}}) {
        SCOPED_TRACE(c.text);
        UnlockRun run;
        run.advance(1.0);
        auto& probe = registerProbe(run.engine);
        // Start-up may write lines of its own, so the count is taken just before the event. Rows
        // without an error must add no line.
        std::size_t before = run.engine.log().lines().size();
        run.engine.findObjectOfType<game::AppLovinIntilization>()->onAppLovinEventReceived(c.text);
        EXPECT_EQ(probe.watched, c.watched);
        EXPECT_EQ(run.engine.log().lines().size() > before, c.error);
    }
}

TEST(SecondSdkStartUp, AFailedLoadAsksForTheNextRewardedInterstitial)
{
    UnlockRun run;
    // Set before any time passes, so the very first load already meets the empty source.
    run.ads().setFill(AdSource::Second, AdFormat::Rewarded, AdFill::NoFill);
    run.advance(0.7); // the first load fails and "LOADFAILED" asks again
    run.ads().setFill(AdSource::Second, AdFormat::Rewarded, AdFill::Fill);
    run.advance(0.6);
    // The test never requests a load itself, so an ad that is ready after 1.3 s in all comes from
    // the request made in answer to the failure.
    EXPECT_TRUE(platform::SecondAdSdk::of(run.engine).isIncentInterstitialReady());
}
