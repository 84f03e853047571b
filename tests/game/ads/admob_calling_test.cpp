/*
 * Drives the ad façade through simulated time and checks its handlers by the lines they log,
 * together with the state the simulated networks report. The façade makes its first requests
 * shortly after it starts and publishes itself through a static instance; its interstitial, banner
 * and rewarded video are static too. Loads and shows take time, so a test advances past them
 * before asserting. Rewards travel on from the façade as a message to a separately registered
 * callback object.
 */
#include "game/ads/ads_test_support.h"
#include "game/ads/inilization_rewarded_video.h"

#include <gtest/gtest.h>

using game::AdmobCalling;
using platform::AdFill;
using platform::AdFormat;
using platform::AdSource;
using BannerState = platform::AdNetworks::BannerState;

namespace {

// Stands for the lock overlay that registered itself for the reward.
class WatchProbe : public eng::Component {
public:
    int watched = 0;
    // May stay null, in which case the probe just counts.
    std::vector<std::string>* journal = nullptr;
    // Called by name as a message. It writes to the same journal as the log sink, which makes the
    // order of message and log line visible.
    void VideoWatches()
    {
        ++watched;
        if (journal != nullptr) {
            journal->push_back("VideoWatches");
        }
    }
};

} // namespace

TEST(AdmobCalling, PublishesItselfOnlyAfterItsFirstRequests)
{
    AdsRun run;
    run.frames(1); // first frame: RegisterValues starts
    // Nine frames after the first make ten, about 0.17 s and still inside the 0.2 s wait. The six
    // that follow bring it to about 0.27 s, past it.
    run.advance(0.15);
    EXPECT_FALSE(AdmobCalling::_instance) << "empty during the first 0.2 s";
    EXPECT_FALSE(AdmobCalling::interstitial);
    run.advance(0.1);
    EXPECT_EQ(AdmobCalling::_instance.get(), run.facade);
    EXPECT_TRUE(AdmobCalling::rewardBasedVideo);
    EXPECT_TRUE(AdmobCalling::interstitial);
    EXPECT_TRUE(AdmobCalling::bannerView);
    EXPECT_TRUE(run.facade->rewardCheck);

    run.advance(0.6);
    EXPECT_EQ(run.logged("HandleRewardBasedVideoLoaded event received"), 1);
    EXPECT_EQ(run.logged("HandleAdLoaded event received"), 2) << "the interstitial's and the banner's";
    EXPECT_TRUE(run.facade->HasRewardedAvaiable());
    EXPECT_EQ(run.ads().banner().state, BannerState::Shown);
}

// The switch is read when the banner is requested, and an absent value counts as off. Turning it
// on afterwards changes nothing, and showing, hiding or destroying the missing banner must pass
// without failing.
TEST(AdmobCalling, WithTheRemoteSwitchOffWhenRequestedTheRunHasNoBanner)
{
    for (std::optional<bool> setting : {std::optional<bool>(), std::optional<bool>(false)}) {
        AdsRun run(true, setting);
        run.advance(0.5);
        ASSERT_TRUE(AdmobCalling::_instance);
        EXPECT_FALSE(AdmobCalling::bannerView);
        platform::RemoteConfig::of(run.engine).setBool("isShowAds", true);
        run.facade->ShowBanner();
        run.facade->HideBanner();
        run.facade->DestoryBanner();
        run.advance(2.0);
        EXPECT_FALSE(AdmobCalling::bannerView) << "the switch turning on later brings no banner";
        EXPECT_EQ(run.ads().banner().state, BannerState::Absent);
        EXPECT_TRUE(AdmobCalling::interstitial) << "only the banner depends on the switch";
    }
}

TEST(AdmobCalling, AfterAShownInterstitialTheNextQueryRequestsANewOneAndAnswersFalse)
{
    AdsRun run;
    run.advance(1.0);
    ASSERT_TRUE(run.facade->HasAdmobInterstialAvaible());
    // Kept to tell the used interstitial from its replacement further down.
    auto shownOne = AdmobCalling::interstitial;
    run.facade->ShowInterstialAd();
    run.advance(run.ads().timing().interstitialSeconds + 0.2);
    EXPECT_EQ(run.ads().shownAd(), nullptr);
    EXPECT_EQ(AdmobCalling::interstitial, shownOne) << "no handler requests a new interstitial";
    EXPECT_EQ(run.sequenceOf({"HandleAdOpened event received", "HandleAdClosed event received"}),
              (std::vector<std::string>{"HandleAdOpened event received", "HandleAdClosed event received"}));

    // The query has a side effect: finding the interstitial used up, it requests a new one. That
    // one has not loaded yet, so the answer is false now and true 0.6 s later.
    EXPECT_FALSE(run.facade->HasAdmobInterstialAvaible());
    EXPECT_FALSE(AdmobCalling::interstitial == shownOne) << "a new interstitial object was made";
    run.advance(0.6);
    EXPECT_TRUE(run.facade->HasAdmobInterstialAvaible());
}

// Both fills load and play a video, but Skip ends it without a reward. The full run shows that the
// message to the callback object goes out before the reward line is logged, so an unlock has
// already happened when that line appears.
TEST(AdmobCalling, AWatchedRewardedVideoSendsVideoWatchesBeforeItsLogLine)
{
    for (AdFill fill : {AdFill::Fill, AdFill::Skip}) {
        std::vector<std::string> journal; // outlives the engine, whose log writes into it
        AdsRun run;
        eng::TypeRegistry::global()
            .add<WatchProbe>("TestWatchProbe")
            .op("VideoWatches", &WatchProbe::VideoWatches);
        WatchProbe* overlay = nullptr;
        {
            eng::Engine::BuildScope scope(run.engine);
            overlay = &run.engine.create("Lock").add<WatchProbe>();
            overlay->journal = &journal;
        }
        // The message is sent to the game object, not to the component, and this static has to be
        // set before the video is shown.
        game::InilizationRewardedVideo::callBackObject = &overlay->gameObject();
        run.engine.log().addSink([&](const eng::LogLine& line) { journal.push_back(line.text); });
        run.ads().setFill(AdSource::Primary, AdFormat::Rewarded, fill);
        run.advance(1.0);
        ASSERT_TRUE(run.facade->HasRewardedAvaiable());
        // Drops the lines written while loading, so the journal holds the show alone.
        journal.clear();
        run.facade->ShowRewardedAds();
        run.advance(run.ads().timing().rewardedSeconds + 0.2);

        std::vector<std::string> events;
        for (const auto& line : journal) {
            // A find result of 0 means the line begins with this text; log lines from elsewhere
            // are left out.
            if (line == "VideoWatches" || line.find("HandleRewardBasedVideo") == 0) {
                events.push_back(line);
            }
        }
        if (fill == AdFill::Fill) {
            EXPECT_EQ(overlay->watched, 1);
            EXPECT_EQ(events, (std::vector<std::string>{
                                  "HandleRewardBasedVideoOpened event received",
                                  "HandleRewardBasedVideoStarted event received", "VideoWatches",
                                  "HandleRewardBasedVideoRewarded event received for 10 coins",
                                  "HandleRewardBasedVideoClosed event received"}));
        } else {
            EXPECT_EQ(overlay->watched, 0) << "a skipped video unlocks nothing";
            EXPECT_EQ(events, (std::vector<std::string>{"HandleRewardBasedVideoOpened event received",
                                                        "HandleRewardBasedVideoStarted event received",
                                                        "HandleRewardBasedVideoClosed event received"}));
        }
        EXPECT_FALSE(run.facade->HasRewardedAvaiable()) << "loaded again only on request";
    }
}

TEST(AdmobCalling, ARewardWithoutACallbackObjectOnlyLogs)
{
    AdsRun run;
    // The static may still hold an object from an earlier test. With it null the handler must not
    // try to send at all, which the missing "no receiver" line confirms.
    game::InilizationRewardedVideo::callBackObject = nullptr;
    run.advance(1.0);
    run.facade->HandleRewardBasedVideoRewarded(platform::Reward{"gems", 2.5});
    EXPECT_EQ(run.logged("HandleRewardBasedVideoRewarded event received for 2.5 gems"), 1);
    EXPECT_EQ(run.logged("SendMessage VideoWatches has no receiver!"), 0);
}

TEST(AdmobCalling, FailedLoadsAreLoggedWithTheSdkMessageAndNotRetried)
{
    AdsRun run;
    // Set before the first frame, so the very first requests already meet an empty network.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
        run.ads().setFill(AdSource::Primary, format, AdFill::NoFill);
    }
    run.advance(5.0);
    // Banner and interstitial share this text, one line each. In five seconds a retry would have
    // raised the count.
    EXPECT_EQ(run.logged("HandleFailedToReceiveAd event received with message: No fill"), 2);
    EXPECT_EQ(run.logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);
    EXPECT_EQ(run.ads().banner().state, BannerState::Hidden) << "the banner exists but has nothing to show";
}

TEST(AdmobCalling, RegistersTheRewardedHandlersOnlyOnce)
{
    AdsRun run;
    run.advance(1.0);
    run.facade->ShowRewardedAds();
    run.advance(run.ads().timing().rewardedSeconds + 0.2);
    // The shown video is used up, so these three requests lead to one new load. Together with the
    // load at the start that gives two lines; handlers added again on each request would log the
    // same load several times.
    for (int i = 0; i < 3; ++i) {
        run.facade->RequestRewardBasedVideo();
    }
    run.advance(0.6);
    EXPECT_EQ(run.logged("HandleRewardBasedVideoLoaded event received"), 2)
        << "one line per load, not per request";
}

// Hiding keeps the banner so that it can be shown again, while destroying is final: ShowBanner
// does not make a new one.
TEST(AdmobCalling, ShowsHidesAndDestroysTheBanner)
{
    AdsRun run;
    run.advance(1.0);
    ASSERT_EQ(run.ads().banner().state, BannerState::Shown);
    run.facade->HideBanner();
    EXPECT_EQ(run.ads().banner().state, BannerState::Hidden);
    run.facade->ShowBanner();
    EXPECT_EQ(run.ads().banner().state, BannerState::Shown);
    run.facade->DestoryBanner();
    EXPECT_EQ(run.ads().banner().state, BannerState::Absent);
    run.facade->ShowBanner();
    EXPECT_EQ(run.ads().banner().state, BannerState::Absent) << "a destroyed banner stays gone";
}

TEST(AdmobCalling, RequestsFailInsideTheirGuardWithoutTheConfiguration)
{
    AdsRun run(false);
    // The component exists, but the static the façade reads is emptied. No frame runs afterwards,
    // so the façade has requested nothing by itself.
    game::AdsDefination::Instance = nullptr;
    AdmobCalling* facade = nullptr;
    {
        eng::Engine::BuildScope scope(run.engine);
        facade = &run.engine.create("Facade").add<AdmobCalling>();
    }
    EXPECT_THROW(facade->HasAdmobInterstialAvaible(), eng::Failure)
        << "nothing requested yet: the caller's guard";
    // Leaves the log to the two calls below, which must each catch their own failure and write one
    // debug line. The query above differs: it lets the failure out to its caller.
    run.engine.log().clear();
    EXPECT_NO_THROW(facade->RequestInterstitial());
    EXPECT_NO_THROW(facade->RequestRewardBasedVideo());
    ASSERT_EQ(run.engine.log().lines().size(), 2u);
    for (const auto& line : run.engine.log().lines()) {
        EXPECT_EQ(line.channel, eng::LogChannel::Debug);
        EXPECT_EQ(line.text, "The AdsDefination reference is empty or was destroyed");
    }
}
