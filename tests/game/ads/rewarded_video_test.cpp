/*
 * Follows a locked button from the tap on its overlay to the stored unlock, and through the ways
 * this can fail. A test typically sets the ad sources and the network, enters a scene, sends the
 * request with ask(), confirms with accept() and advances time past the video. It then compares
 * the stored value, the button, the overlay and the panels. The stored value reads as -1 until a
 * reward writes 1. The overlay waiting for a reward is held in the static callBackObject, which
 * links the request to the later reward.
 */
#include "engine/input/touch_button.h"
#include "game/ads/unlock_test_support.h"

#include <gtest/gtest.h>

using platform::AdFill;
using platform::AdFormat;
using platform::AdSource;

namespace {
// These are spelled as the game logs them, and the tests count them to see how often a lock closed
// or opened.
constexpr const char* locked = "Make Parent button Disable Or draging etc..";
constexpr const char* released = "Make Parent button Enable Or draging etc..";
} // namespace

TEST(RewardedVideoUnlock, EverySourceThatFinishesAVideoOpensTheLockForGood)
{
    // Each row leaves one source with a rewarded video; the waterfall reaches it and its reward
    // handler sends "VideoWatches".
    for (AdSource source : {AdSource::Primary, AdSource::Video, AdSource::Second, AdSource::Mediation}) {
        SCOPED_TRACE(platform::adSourceName(source));
        UnlockRun run;
        // The order matters: fillAll would overwrite the single source filled after it, and both
        // must come before enter(), during which the sources load.
        run.fillAll(AdFill::NoFill);
        run.ads().setFill(source, AdFormat::Rewarded, AdFill::Fill);
        run.enter(4);
        EXPECT_FALSE(run.item().interactable);
        EXPECT_EQ(run.logged(locked), 1);

        run.ask();
        EXPECT_TRUE(run.active("VideoConformiation"));
        // Asking already registers the overlay, before the player confirms, so the reward can find
        // its way back to it.
        EXPECT_EQ(game::InilizationRewardedVideo::callBackObject.get(), run.engine.find("LockedItem/Lock"));
        run.accept();
        run.advance(0.5);
        // Stops here if no ad came up, since the next line dereferences the pointer.
        ASSERT_NE(run.ads().shownAd(), nullptr);
        EXPECT_EQ(run.ads().shownAd()->source, source);
        EXPECT_EQ(run.stored(), -1) << "nothing is stored before the video ends";
        run.advance(7.0);
        EXPECT_EQ(run.stored(), 1);
        EXPECT_TRUE(run.item().interactable);
        EXPECT_FALSE(run.exists("LockedItem/Lock"));
        EXPECT_FALSE(run.active("VideoConformiation"));
        EXPECT_EQ(run.logged(released), 1);

        // The next visit (and any overlay whose parent has the same name) opens at once, without an ad.
        run.enter(2);
        EXPECT_TRUE(run.item().interactable);
        EXPECT_FALSE(run.exists("LockedItem/Lock"));
        // The locked count stays at 1 because the stored value skips the locking step, while the
        // released count goes from 1 to 2 as the new overlay opens its parent at once.
        EXPECT_EQ(run.logged(locked), 1);
        EXPECT_EQ(run.logged(released), 2);
    }
}

TEST(RewardedVideoUnlock, ASkippedEngineVideoLeavesTheLockClosed)
{
    UnlockRun run;
    run.fillAll(AdFill::NoFill);
    run.ads().setFill(AdSource::Video, AdFormat::Rewarded, AdFill::Skip);
    run.enter(4);
    run.ask();
    run.accept();
    // In the test above a full video has paid out after 7.5 s, so after 8 s a missing reward is
    // not just a video that still runs.
    run.advance(8.0);
    EXPECT_EQ(run.logged("Ad Skipped"), 1);
    EXPECT_EQ(run.logged("Ad Finished. Rewarding player..."), 0);
    EXPECT_EQ(run.stored(), -1);
    EXPECT_FALSE(run.item().interactable);
    EXPECT_TRUE(run.exists("LockedItem/Lock"));
}

TEST(RewardedVideoUnlock, WithoutReachabilityTheNoInternetPanelOpensAndNothingIsRegistered)
{
    // Scene 4 shows its panels through StaticRef and scene 6 through the boutique, so the same
    // refusal is checked on both paths.
    for (int scene : {4, 6}) {
        UnlockRun run;
        run.enter(scene);
        run.network().setReachable(false);
        run.ask();
        // The constructor cleared the handle and the refused request must leave it empty, or a
        // later reward could open this lock.
        EXPECT_FALSE(game::InilizationRewardedVideo::callBackObject);
        EXPECT_TRUE(run.active(scene == 6 ? "InternetNotAvailable" : "NoInternet"));
        EXPECT_FALSE(run.active(scene == 6 ? "ConfirmVideo" : "VideoConformiation"));
        // The boutique's accept does nothing without reachability.
        if (scene == 6) {
            game::Botique::Instance->WatchVideoSure();
            run.advance(1.0);
            // A logged ping would mean that the accept went on past the reachability test.
            EXPECT_EQ(run.logged("Ping is : 20"), 0);
        }
    }
}

TEST(RewardedVideoUnlock, NoVideoPanelWhenTheCheckOrTheSwitchSaysNo)
{
    // One refusal: showAds is the remote switch, where nullopt means that it is not set at all,
    // and panel is the one that must open in that scene.
    struct Case {
        const char* what;
        std::optional<bool> showAds;
        std::optional<int> pingMs;
        int scene;
        const char* panel;
    };
    // Each row has a single reason to refuse: the switch rows keep a quick ping of 20 ms, and the
    // slow rows keep the switch on. A ping of 80 ms already counts as too slow.
    for (const Case& c :
         {Case{"switch off", false, 20, 4, "NoVideo"}, Case{"switch absent", std::nullopt, 20, 4, "NoVideo"},
          Case{"slow ping", true, 80, 4, "NoVideo"},
          Case{"switch off, boutique", false, 20, 6, "VideoNotAvailable"},
          Case{"slow ping, boutique", true, 120, 6, "VideoNotAvailable"}}) {
        SCOPED_TRACE(c.what);
        UnlockRun run(c.showAds);
        run.network().simulatePing(c.pingMs);
        run.enter(c.scene);
        run.ask();
        run.accept();
        run.advance(1.0);
        EXPECT_TRUE(run.active(c.panel));
        EXPECT_FALSE(run.active(c.scene == 6 ? "ConfirmVideo" : "VideoConformiation"));
        if (c.scene == 6) {
            EXPECT_FALSE(run.exists("NoVideo")) << "the boutique has no StaticRef";
        }
        EXPECT_EQ(run.ads().shownAd(), nullptr);
        EXPECT_EQ(run.stored(), -1);
    }
}

TEST(RewardedVideoUnlock, WithNoSourceReadyThePrimaryAndSecondSdkAreAskedToLoadForNextTime)
{
    // The second SDK is started by hand and has no receiver, so only the waterfall asks it to load.
    UnlockRun run(true, false);
    auto& second = platform::SecondAdSdk::of(run.engine);
    second.setSdkKey("second-key");
    second.initializeSdk();
    run.fillAll(AdFill::NoFill);
    run.enter(4);
    run.ads().setFill(AdSource::Second, AdFormat::Rewarded, AdFill::Fill);
    // Filling the source again does not load anything by itself. This guard makes sure that the ad
    // found ready at the end was requested by the waterfall.
    ASSERT_FALSE(second.isIncentInterstitialReady());
    // Loads during start-up have already failed and been logged, so the count is a baseline and
    // not zero.
    int primaryLoads = run.logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill");

    run.ask();
    run.accept();
    run.advance(0.3);
    EXPECT_TRUE(run.active("NoVideo"));
    EXPECT_FALSE(run.active("VideoConformiation"));
    // The panel is decided first, and the extra 0.6 s lets the newly requested loads finish. One
    // more primary failure in the log means one more primary load.
    run.advance(0.6);
    EXPECT_EQ(run.logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"),
              primaryLoads + 1);
    EXPECT_TRUE(second.isIncentInterstitialReady());
}

TEST(RewardedVideoUnlock, ARewardAfterThePlayerLeftTheSceneStoresNothing)
{
    UnlockRun run;
    run.enter(4);
    run.ask();
    run.accept();
    run.advance(0.5);
    ASSERT_NE(run.ads().shownAd(), nullptr);
    run.engine.scenes().load(2); // the video plays on while the scene is left
    run.advance(7.0);
    EXPECT_EQ(run.logged("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
    // The handle refers to the destroyed overlay itself and not to its path, so it becomes empty
    // although scene 2 has its own "LockedItem/Lock".
    EXPECT_FALSE(game::InilizationRewardedVideo::callBackObject);
    EXPECT_EQ(run.stored(), -1);
    EXPECT_FALSE(run.item().interactable) << "the map's overlay of the same name is still locked";
    // The reward has nobody left to receive it, and that must pass without an error line.
    for (const auto& line : run.engine.log().lines()) {
        EXPECT_NE(line.channel, eng::LogChannel::Error) << line.text;
    }
}

TEST(RewardedVideoUnlock, TheLevelMapConfirmsWithItsOwnPanelWhichClosedGameObjLeavesOpen)
{
    UnlockRun run;
    run.enter(2);
    run.ask();
    EXPECT_TRUE(run.active("VideoConformiationScene"));
    EXPECT_FALSE(run.active("VideoConformiation"));
    // Opens a panel that ClosedGameObj does close, so the checks below show the difference between
    // the two.
    game::StaticRef::instnace->ShowNoVideo();
    game::StaticRef::instnace->ClosedGameObj();
    EXPECT_TRUE(run.active("VideoConformiationScene"));
    EXPECT_FALSE(run.active("NoVideo"));
}

TEST(RewardedVideoUnlock, TheLockHoldsAUiButtonOrASpriteToolkitButtonOrOnlyLogs)
{
    enum class Parent { UiButton, ToolkitButton, Bare };
    // In the Bare round both button pointers are null, so the checks on them pass by their first
    // half and the log lines and the stored value carry the test.
    for (Parent kind : {Parent::UiButton, Parent::ToolkitButton, Parent::Bare}) {
        UnlockRun run;
        run.engine.scenes().add(5, "Other", [kind](eng::Engine& e) {
            auto& parent = e.create("OtherItem");
            if (kind == Parent::UiButton) {
                parent.add<eng::Button>();
            } else if (kind == Parent::ToolkitButton) {
                parent.add<eng::TouchButton>();
            }
            e.create("Lock", &parent).add<game::RewardedVideoAdCaller>();
        });
        run.enter(5);
        eng::GameObject& parent = *run.engine.find("OtherItem");
        auto* ui = parent.get<eng::Button>();
        auto* toolkit = parent.get<eng::TouchButton>();
        EXPECT_EQ(run.logged(locked), 1);
        EXPECT_TRUE(ui == nullptr || !ui->interactable);
        EXPECT_TRUE(toolkit == nullptr || !toolkit->enabled());

        // Sends the reward message straight to the overlay, so no ad source or network setting
        // plays a part here.
        run.engine.find("OtherItem/Lock")->sendMessage("VideoWatches");
        run.frames(1);
        // The key is the name of the overlay's parent. It is read directly because stored() looks
        // up "LockedItem".
        EXPECT_EQ(run.engine.settings().getInt("OtherItem", -1), 1);
        EXPECT_FALSE(run.exists("OtherItem/Lock"));
        EXPECT_EQ(run.logged(released), 1);
        EXPECT_TRUE(ui == nullptr || ui->interactable);
        EXPECT_TRUE(toolkit == nullptr || toolkit->enabled());
    }
}
