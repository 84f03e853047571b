/*
 * Drives the simulated ad networks on an engine whose time moves only when a test steps it, so
 * loads and shows end at known points of game time. A test typically sets the fill, attaches
 * handlers that append to one event list, loads and shows an ad, advances the time and compares
 * the whole list, which checks order and duplicates together. Fills and handlers have to be in
 * place before the load or show they are meant for. The second SDK's events are read from a
 * component instead, and the overlay and banner from a painter that records draw calls.
 */
#include "engine/core/engine.h"
#include "engine/core/types.h"
#include "engine/input/input.h"
#include "platform/ads/ad_networks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::AdFill;
using platform::AdFormat;
using platform::AdNetworks;
using platform::AdSource;

namespace {

constexpr float frame = 1.0f / 60;

// One engine with its ad networks and the log of raised events. The engine is declared first
// because networks is fetched from it during construction. Handlers made by note keep a pointer to
// this object, so it must stay in place while they can still run.
struct Ads {
    eng::Engine engine;
    AdNetworks& networks = AdNetworks::of(engine);
    std::vector<std::string> events;

    void advance(double seconds)
    {
        // Rounds to whole frames: 0.45 s gives 27 and 0.1 s gives 6. Without the added half, a
        // quotient just under 27 would be cut to 26.
        int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine.frame(frame);
        }
    }
    auto note(std::string text)
    {
        // The text is captured by copy, since the handler runs long after the call to note has
        // returned.
        return [this, text] { events.push_back(text); };
    }
};

// Stands for the object the second SDK's events are addressed to.
class EventReceiver : public eng::Component {
public:
    // Filled in the order of arrival, and cleared by the test between two scenarios.
    std::vector<std::string> texts;
    void onAppLovinEventReceived(std::string text) { texts.push_back(std::move(text)); }
};

// Keeps the draw calls of a frame, to tell what the overlay shows.
class RecordingPainter : public eng::Painter {
public:
    std::vector<std::string> texts;
    int rects = 0;
    int lines = 0;
    glm::ivec2 screenSize() const override { return {1080, 1920}; }
    // No sprite has metrics here, so the tests rest on texts and line counts alone.
    std::optional<eng::SpriteMetrics> metrics(const eng::Sprite&) override { return std::nullopt; }
    void drawSprite(const eng::Sprite&, const eng::ScreenRect&, eng::Color, float, glm::vec2, bool,
                    bool) override
    {
    }
    void fillRect(const eng::ScreenRect&, eng::Color) override { ++rects; }
    void drawText(std::string_view text, const eng::TextStyle&, const eng::ScreenRect&, eng::Color) override
    {
        texts.emplace_back(text);
    }
    glm::vec2 measureText(std::string_view, const eng::TextStyle&, float) override { return {}; }
    void drawLine(std::span<const glm::vec2>, float, eng::Color) override { ++lines; }
    // Compares with whole drawn strings: a text painted in two pieces, or with anything added,
    // does not count as shown.
    bool shows(const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

} // namespace

TEST(SimulatedAds, LoadsCompleteAfterAShortDelayOrFailWithAMessage)
{
    Ads ads;
    auto& primary = ads.networks.primary();
    auto filled = primary.createInterstitial("unit");
    filled->onAdLoaded += ads.note("loaded");
    filled->loadAd({});
    // Set after the interstitial began to load and for another format, so it decides only the
    // video's result.
    ads.networks.setFill(AdSource::Primary, AdFormat::Rewarded, AdFill::NoFill);
    auto video = primary.rewardBasedVideo();
    video->onAdFailedToLoad +=
        [&](const std::string& message) { ads.events.push_back("failed: " + message); };
    video->loadAd({}, "unit");

    // At 27 frames neither load has ended; 6 more bring the time to 0.55 s, by when both have. The
    // expected delay therefore lies between these two points.
    ads.advance(0.45);
    EXPECT_TRUE(ads.events.empty());
    EXPECT_FALSE(filled->isLoaded());
    ads.advance(0.1);
    EXPECT_EQ(ads.events, (std::vector<std::string>{"loaded", "failed: No fill"}));
    EXPECT_TRUE(filled->isLoaded());
    EXPECT_FALSE(video->isLoaded());
}

TEST(SimulatedAds, ARewardedVideoRaisesItsEventsInOrderAndEarnsOnlyWhenWatched)
{
    // Both fills load an ad and differ only in how the show ends: Skip closes without a reward.
    // Each pass has its own Ads, so the events of one do not leak into the other.
    for (AdFill fill : {AdFill::Fill, AdFill::Skip}) {
        Ads ads;
        ads.networks.setFill(AdSource::Primary, AdFormat::Rewarded, fill);
        auto video = ads.networks.primary().rewardBasedVideo();
        video->onAdOpening += ads.note("opening");
        video->onAdStarted += ads.note("started");
        video->onAdRewarded += [&](const platform::Reward& reward) {
            ads.events.push_back("rewarded " + eng::formatNumber(reward.amount) + " " + reward.type);
        };
        video->onAdClosed += ads.note("closed");
        video->loadAd({}, "unit");
        ads.advance(0.6);
        ASSERT_TRUE(video->isLoaded());
        video->show();
        EXPECT_FALSE(video->isLoaded()) << "a shown video is used up";
        // A few frames are enough for the ad to be on screen while its end is still far off.
        ads.advance(0.1);
        ASSERT_NE(ads.networks.shownAd(), nullptr);
        EXPECT_EQ(ads.networks.shownAd()->format, AdFormat::Rewarded);
        // Counts from 0.1 s into the show, so the full length surely passes the end. Auto close is
        // left as it starts, and the ad goes away without a tap.
        ads.advance(ads.networks.timing().rewardedSeconds);
        EXPECT_EQ(ads.networks.shownAd(), nullptr);
        if (fill == AdFill::Fill) {
            EXPECT_EQ(ads.events,
                      (std::vector<std::string>{"opening", "started", "rewarded 10 coins", "closed"}));
        } else {
            EXPECT_EQ(ads.events, (std::vector<std::string>{"opening", "started", "closed"}));
        }
    }
}

TEST(SimulatedAds, TheVideoServiceReportsFinishedSkippedOrFailed)
{
    // One way a show can end: what the network has to offer, whether the load gets time to finish,
    // and the result the callback must get.
    struct Case {
        AdFill fill;
        bool waitForLoad;
        platform::ShowResult result;
    };
    // The third case has an ad to offer but calls show in the same frame as initialize, before the
    // load can end, so it must report Failed just like NoFill.
    for (auto [fill, waitForLoad, expected] : {Case{AdFill::Fill, true, platform::ShowResult::Finished},
                                               Case{AdFill::Skip, true, platform::ShowResult::Skipped},
                                               Case{AdFill::Fill, false, platform::ShowResult::Failed},
                                               Case{AdFill::NoFill, true, platform::ShowResult::Failed}}) {
        Ads ads;
        ads.networks.setFill(AdSource::Video, AdFormat::Rewarded, fill);
        auto& video = ads.networks.video();
        video.initialize("1000001", false);
        if (waitForLoad) {
            ads.advance(0.6);
        }
        // The named placement follows the fill set above, while the default one becomes ready even
        // under NoFill, because that setting is for the rewarded format only.
        EXPECT_EQ(video.isReady("rewardedVideo"), waitForLoad && fill != AdFill::NoFill);
        EXPECT_EQ(video.isReady(), waitForLoad) << "the default placement is filled on its own";
        // A list rather than a single value, so that a callback that runs twice, or not at all,
        // fails the comparison.
        std::vector<platform::ShowResult> results;
        video.show("rewardedVideo", [&](platform::ShowResult result) { results.push_back(result); });
        ads.advance(ads.networks.timing().rewardedSeconds + 0.2);
        EXPECT_EQ(results, std::vector<platform::ShowResult>{expected});
    }
}

TEST(SimulatedAds, MediationAndSecondSdkRaiseTheirRewardEvents)
{
    Ads ads;
    // The second SDK is given only an object name, so its events arrive through the op registered
    // here and not through a handler.
    eng::TypeRegistry::global()
        .add<EventReceiver>("TestAdEventReceiver")
        .op("onAppLovinEventReceived", &EventReceiver::onAppLovinEventReceived);
    EventReceiver* receiver = nullptr;
    {
        // The scope must end before the first frame is stepped, hence the inner block; the pointer
        // to the component is kept for the checks below.
        eng::Engine::BuildScope scope(ads.engine);
        receiver = &ads.engine.create("AppLovinReceiver").add<EventReceiver>();
    }
    auto& mediation = ads.networks.mediation();
    mediation.rewardedVideoAvailabilityChangedEvent +=
        [&](bool available) { ads.events.push_back(available ? "available" : "unavailable"); };
    mediation.rewardedVideoAdOpenedEvent += ads.note("opened");
    mediation.rewardedVideoAdStartedEvent += ads.note("started");
    mediation.rewardedVideoAdEndedEvent += ads.note("ended");
    mediation.rewardedVideoAdRewardedEvent +=
        [&](const platform::MediationPlacement&) { ads.events.push_back("rewarded"); };
    mediation.rewardedVideoAdClosedEvent += ads.note("closed");
    mediation.init("key",
                   {platform::MediationAdUnit::RewardedVideo, platform::MediationAdUnit::Interstitial});
    ads.advance(0.6);
    ASSERT_TRUE(mediation.isRewardedVideoAvailable());
    mediation.showRewardedVideo();
    // The extra 0.7 s leaves room for the next video to load after the close, which is what raises
    // the last "available".
    ads.advance(ads.networks.timing().rewardedSeconds + 0.7);
    // The opened video is used up, so "unavailable" comes right after "opened" and before the
    // video starts.
    EXPECT_EQ(ads.events, (std::vector<std::string>{"available", "opened", "unavailable", "started", "ended",
                                                    "rewarded", "closed", "available"}));

    auto& second = ads.networks.second();
    second.setSdkKey("key");
    second.initializeSdk();
    // This is the name of the object created above, not the type name under which the component
    // was registered.
    second.setEventReceiver("AppLovinReceiver");
    second.loadRewardedInterstitial();
    ads.advance(0.6);
    ASSERT_TRUE(second.isIncentInterstitialReady());
    second.showRewardedInterstitial();
    ads.advance(ads.networks.timing().rewardedSeconds + 0.1);
    // The reward travels inside the text, as event name, amount and type parted by bars; the
    // events before and after it are bare names.
    EXPECT_EQ(receiver->texts,
              (std::vector<std::string>{"LOADEDREWARDED", "DISPLAYEDREWARDED", "VIDEOBEGAN", "VIDEOSTOPPED",
                                        "REWARDAPPROVEDINFO|10|coins", "HIDDENREWARDED"}));
    // Emptied so that the next comparison sees only the failed load.
    receiver->texts.clear();
    ads.networks.setFill(AdSource::Second, AdFormat::Interstitial, AdFill::NoFill);
    second.preloadInterstitial();
    ads.advance(0.6);
    EXPECT_EQ(receiver->texts, std::vector<std::string>{"LOADFAILED"});
}

TEST(SimulatedAds, OneFullScreenAdAtATimeAndTheCloseControlEndsIt)
{
    Ads ads;
    // With auto close off the ad stays up after its time has run out, until the player closes it.
    ads.networks.setAutoClose(false);
    ads.networks.attachOverlay();
    auto& input = eng::Input::of(ads.engine);
    auto first = ads.networks.primary().createInterstitial("unit");
    auto second = ads.networks.primary().createInterstitial("unit");
    first->onAdClosed += ads.note("first closed");
    first->loadAd({});
    second->loadAd({});
    ads.advance(0.6);
    first->show();
    // Called in the same frame as the first show, so the refusal has to take effect at once and
    // must not use up the loaded ad.
    second->show();
    EXPECT_TRUE(second->isLoaded()) << "refused while another ad shows, so still loaded";

    ads.advance(ads.networks.timing().interstitialSeconds + 1.0);
    ASSERT_NE(ads.networks.shownAd(), nullptr) << "in the window the player closes the ad";
    EXPECT_TRUE(ads.networks.shownAd()->closable);
    // The tap position is taken from the control itself, so the test holds wherever the cross is
    // placed. Press and release each get a frame of their own, so that the input sees two separate
    // changes.
    glm::vec2 cross = AdNetworks::closeControl().center();
    input.pointerDown(cross);
    ads.engine.frame(frame);
    input.pointerUp(cross);
    ads.engine.frame(frame);
    EXPECT_EQ(ads.networks.shownAd(), nullptr);
    EXPECT_EQ(ads.events, std::vector<std::string>{"first closed"});
}

TEST(SimulatedAds, ClosingARewardedVideoEarlySkipsIt)
{
    Ads ads;
    ads.networks.setAutoClose(false);
    auto video = ads.networks.primary().rewardBasedVideo();
    video->onAdRewarded += [&](const platform::Reward&) { ads.events.push_back("rewarded"); };
    video->onAdClosed += ads.note("closed");
    video->loadAd({}, "unit");
    ads.advance(0.6);
    video->show();
    // At 0.5 s closing is refused and the ad stays; another second brings the show to 1.5 s, past
    // the first second, and the same call succeeds.
    ads.advance(0.5);
    EXPECT_FALSE(ads.networks.closeShownAd()) << "no close control in the first second";
    ads.advance(1.0);
    EXPECT_TRUE(ads.networks.closeShownAd());
    // Runs on past the full length of the video, so a reward that was merely late would still show
    // up in the events.
    ads.advance(ads.networks.timing().rewardedSeconds);
    EXPECT_EQ(ads.events, std::vector<std::string>{"closed"});
}

TEST(SimulatedAds, TheOverlayDrawsAnAdCardWithACountdownThenACloseCross)
{
    Ads ads;
    ads.networks.setAutoClose(false);
    auto ad = ads.networks.primary().createInterstitial("unit");
    ad->loadAd({});
    ads.advance(0.6);
    ad->show();
    ads.advance(0.1);
    // Read only before the time moves on, as shownAd returns null once an ad has closed.
    const auto* shown = ads.networks.shownAd();
    ASSERT_NE(shown, nullptr);

    RecordingPainter counting;
    ads.networks.drawOverlay(counting);
    EXPECT_TRUE(counting.shows("Sponsored"));
    EXPECT_TRUE(counting.shows(shown->appName));
    EXPECT_TRUE(counting.shows("3")) << "seconds left";
    EXPECT_EQ(counting.lines, 0);

    // Together with the 0.1 s above the ad is now past its countdown, so the number must be gone
    // and the cross drawn in its place.
    ads.advance(ads.networks.timing().interstitialSeconds);
    // A painter keeps adding to its lists, so a new one is needed to tell this frame from the
    // earlier drawing.
    RecordingPainter closable;
    ads.networks.drawOverlay(closable);
    EXPECT_FALSE(closable.shows("0"));
    EXPECT_EQ(closable.lines, 2) << "the two strokes of the cross";
}

TEST(SimulatedAds, TheBannerIsShownOnlyOnceLoadedAndNotHidden)
{
    Ads ads;
    using State = AdNetworks::BannerState;
    EXPECT_EQ(ads.networks.banner().state, State::Absent);
    auto banner = ads.networks.primary().createBanner("unit", platform::AdSize::SmartBanner,
                                                      platform::AdPosition::Bottom);
    banner->loadAd({});
    // The request to show is remembered: the state is Hidden during the load and turns to Shown
    // when it ends, without a second call.
    banner->show();
    EXPECT_EQ(ads.networks.banner().state, State::Hidden) << "still loading";
    ads.advance(0.6);
    EXPECT_EQ(ads.networks.banner().state, State::Shown);
    RecordingPainter painter;
    ads.networks.drawBannerPass(painter);
    EXPECT_TRUE(painter.shows(ads.networks.banner().appName));
    banner->hide();
    EXPECT_EQ(ads.networks.banner().state, State::Hidden);
    // Hiding keeps the loaded banner, so it is back at once with no new load; only destroy returns
    // the state to Absent.
    banner->show();
    EXPECT_EQ(ads.networks.banner().state, State::Shown);
    banner->destroy();
    EXPECT_EQ(ads.networks.banner().state, State::Absent);
}

TEST(SimulatedAds, OnlyThePrimarySourceServesBanners)
{
    Ads ads;
    // The same three sources accept a rewarded fill, which shows that the refusal is about the
    // format and not about the source.
    for (AdSource source : {AdSource::Video, AdSource::Mediation, AdSource::Second}) {
        EXPECT_THROW(ads.networks.setFill(source, AdFormat::Banner, AdFill::NoFill), std::invalid_argument);
        EXPECT_NO_THROW(ads.networks.setFill(source, AdFormat::Rewarded, AdFill::Skip));
    }
}

TEST(SimulatedAds, ARefDoesNotOutliveItsSdk)
{
    // Declared outside the block so that it is still there when the engine and its networks are
    // destroyed.
    platform::SdkRef<platform::InterstitialAd> kept;
    {
        Ads ads;
        kept = ads.networks.primary().createInterstitial("unit");
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
    // Using the stale reference must raise a Failure that a caller can catch, rather than reach a
    // destroyed ad.
    EXPECT_THROW(kept->isLoaded(), eng::Failure);
}
