/*
 * Builds triggers and an ad button on a simulated engine, lets frames pass, then reads the outcome
 * from the ad networks' shown ad and from counts of log lines. A trigger starts a connectivity
 * check whose answer comes frames later, so time has to advance between adding the trigger and
 * looking at the result. The first-time flags are static and outlive an engine, so a test either
 * resets them through PlacementRun or sets the one it needs to true to get past the skip. The last
 * test leaves ads aside and drives the button's component with finger input.
 */
#include "engine/audio/synth.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ad_caller_selection.h"
#include "game/ads/ads_click.h"
#include "game/ads/unlock_test_support.h"
#include "game/app/main_menu.h"

#include <gtest/gtest.h>

using game::AdCaller;
using game::AdCaller_Selection;
using platform::AdFill;
using platform::AdFormat;
using platform::AdSource;

namespace {

// A run whose first-time flags start false, as at the start of the app.
struct PlacementRun : UnlockRun {
    explicit PlacementRun(std::optional<bool> showAds = true) : UnlockRun(showAds)
    {
        // Both flags are static and keep whatever the previous test left. A leftover true would
        // let the first trigger ask for an ad at once.
        AdCaller::secondtime = false;
        AdCaller_Selection::secondtime2 = false;
        advance(1.0); // the façade is published and every source has loaded
    }
    // Returns the component itself so that a test can still change its preference before the next
    // frame runs. Several triggers may share the default name.
    template <class Trigger> Trigger& trigger(const char* name = "Trigger")
    {
        return engine.create(name).add<Trigger>();
    }
    // Joins source and format into one string, such as "primary interstitial", so a single
    // comparison covers both which network won and what kind of ad it showed.
    std::string shown()
    {
        const auto* ad = ads().shownAd();
        return ad == nullptr ? "none"
                             : std::string(platform::adSourceName(ad->source)) + " " +
                                   platform::adFormatName(ad->format);
    }
};

} // namespace

// The two classes keep separate flags, so skipping an AdCaller does not use up the skip of an
// AdCaller_Selection. A skipped trigger is recognised by its preference having been turned to
// none, and it starts no ping.
TEST(AdPlacement, TheFirstTriggerOfEachClassIsSkippedByItsOwnFlag)
{
    PlacementRun run;
    auto& first = run.trigger<AdCaller>();
    auto& firstSelection = run.trigger<AdCaller_Selection>();
    run.advance(0.5);
    EXPECT_EQ(first.preference, game::Adspref::none);
    EXPECT_EQ(firstSelection.preference, game::Adspref2::none);
    EXPECT_TRUE(AdCaller::secondtime);
    EXPECT_TRUE(AdCaller_Selection::secondtime2);
    EXPECT_EQ(run.logged("Ping is : 20"), 0) << "no check for a skipped trigger";
    EXPECT_EQ(run.shown(), "none");

    // The next one of either class asks, and shows the primary interstitial.
    run.trigger<AdCaller_Selection>();
    run.advance(0.5);
    EXPECT_EQ(run.logged("Ping is : 20"), 1);
    EXPECT_EQ(run.shown(), "primary interstitial");
}

// The skip is spent even by a trigger that had nothing to show. The first one takes the skip, the
// second gets past it but has preference none and so never pings, and the third shows an ad at
// once.
TEST(AdPlacement, AFirstTriggerThatNeverShowsStillSetsTheFlag)
{
    PlacementRun run;
    run.trigger<AdCaller>().preference = game::Adspref::none;
    run.advance(0.2);
    auto& quiet = run.trigger<AdCaller>();
    quiet.preference = game::Adspref::none;
    run.advance(0.5);
    EXPECT_EQ(run.logged("Ping is : 20"), 0);
    run.trigger<AdCaller>();
    run.advance(0.5);
    EXPECT_EQ(run.shown(), "primary interstitial");
}

TEST(AdPlacement, WithTheSwitchOffTheCheckRunsAndNothingShows)
{
    // A switch set to false and a switch given no value must behave alike. The ping line still
    // appears once, so it is the step after the check that holds the ad back, not the trigger.
    for (std::optional<bool> showAds : {std::optional<bool>(false), std::optional<bool>()}) {
        PlacementRun run(showAds);
        AdCaller::secondtime = true;
        run.trigger<AdCaller>();
        run.advance(0.5);
        EXPECT_EQ(run.logged("Ping is : 20"), 1);
        EXPECT_EQ(run.shown(), "none");
    }
}

// Two different stops: without reachability no ping is sent at all, while a reply of 80 ms is
// logged and then counts as not connected, because the limit lies between 79 and 80.
TEST(AdPlacement, NoCheckWithoutReachabilityAndNoAdWhenThePingFails)
{
    PlacementRun run;
    AdCaller::secondtime = true;
    run.network().setReachable(false);
    run.trigger<AdCaller>();
    run.advance(0.5);
    EXPECT_EQ(run.logged("Ping is : 20"), 0);
    run.network().setReachable(true);
    run.network().simulatePing(80);
    run.trigger<AdCaller>();
    run.advance(0.5);
    EXPECT_EQ(run.logged("Ping is : 80"), 1);
    EXPECT_EQ(run.shown(), "none");
}

// The second check arrives while the checker is busy and is dropped, not queued. The count of
// opened ads is needed as well, since the shown ad alone cannot tell one show from two.
TEST(AdPlacement, TwoTriggersInOneFrameOnlyTheFirstCheckIsAnswered)
{
    PlacementRun run;
    AdCaller::secondtime = true;
    run.trigger<AdCaller>();
    run.trigger<AdCaller>();
    run.advance(0.5);
    EXPECT_EQ(run.logged("Ping is : 20"), 1);
    EXPECT_EQ(run.shown(), "primary interstitial");
    EXPECT_EQ(run.logged("HandleAdOpened event received"), 1);
}

// Successive cases take away the source that won the case before, which fixes the order as
// primary, video, second, mediation. With Second and Mediation filled, for example, the second
// network wins although both are ready.
TEST(AdPlacement, TheInterstitialComesFromTheFirstReadySourceInOrder)
{
    struct Case {
        std::vector<AdSource> filled;
        const char* shown;
    };
    for (const Case& c :
         {Case{{AdSource::Primary, AdSource::Video, AdSource::Second, AdSource::Mediation},
               "primary interstitial"},
          Case{{AdSource::Video, AdSource::Second, AdSource::Mediation}, "video interstitial"},
          Case{{AdSource::Second, AdSource::Mediation}, "second interstitial"},
          Case{{AdSource::Mediation}, "mediation interstitial"}, Case{{}, "none"}}) {
        SCOPED_TRACE(c.shown);
        // A plain UnlockRun, because PlacementRun's constructor already advances a second and the
        // sources would load before their fills are set here.
        UnlockRun run;
        AdCaller::secondtime = true;
        run.fillAll(AdFill::NoFill);
        for (AdSource source : c.filled) {
            run.ads().setFill(source, AdFormat::Interstitial, AdFill::Fill);
        }
        run.advance(1.0);
        run.engine.create("Trigger").add<AdCaller>();
        run.advance(0.3);
        const auto* ad = run.ads().shownAd();
        std::string shown =
            ad == nullptr ? "none" : std::string(platform::adSourceName(ad->source)) + " interstitial";
        EXPECT_EQ(shown, c.shown);
        // The string above appends " interstitial" whatever was shown, so the real format has to
        // be checked on its own.
        EXPECT_TRUE(ad == nullptr || ad->format == AdFormat::Interstitial);
    }
}

// A trigger that finds nothing ready still has an effect: it makes these two networks load. The
// assertions before the trigger show that a changed fill alone loads nothing, and the empty screen
// afterwards shows that the trigger which caused the load does not show its result.
TEST(AdPlacement, WithNoSourceReadyTheSecondAndMediationSdksAreAskedToLoad)
{
    UnlockRun run;
    AdCaller::secondtime = true;
    run.fillAll(AdFill::NoFill);
    run.advance(1.0);
    // Both have an interstitial to give from now on, but load only when asked.
    run.ads().setFill(AdSource::Second, AdFormat::Interstitial, AdFill::Fill);
    run.ads().setFill(AdSource::Mediation, AdFormat::Interstitial, AdFill::Fill);
    auto& second = platform::SecondAdSdk::of(run.engine);
    auto& mediation = platform::MediationSdk::of(run.engine);
    ASSERT_FALSE(second.hasPreloadedInterstitial());
    ASSERT_FALSE(mediation.isInterstitialReady());
    run.engine.create("Trigger").add<AdCaller>();
    run.advance(1.0);
    EXPECT_EQ(run.ads().shownAd(), nullptr);
    EXPECT_TRUE(second.hasPreloadedInterstitial());
    EXPECT_TRUE(mediation.isInterstitialReady());
}

TEST(AdPlacement, BeforeTheFacadeIsPublishedTheErrorIsLoggedAndNothingShows)
{
    UnlockRun run;
    AdCaller::secondtime = true;
    run.engine.create("Trigger").add<AdCaller>();
    // One frame is far less than the 0.2 s the façade takes to publish itself, so _instance is
    // still empty when the answer is delivered by hand.
    run.frames(1);
    ASSERT_FALSE(game::AdmobCalling::_instance);
    // Answer the trigger before the façade publishes itself.
    run.engine.findObjectOfType<AdCaller>()->AdmobAd(true, nullptr);
    EXPECT_TRUE(run.engine.log().contains("The AdmobCalling reference is empty or was destroyed"));
    EXPECT_EQ(run.ads().shownAd(), nullptr);
}

namespace {

class MessageProbe : public eng::Component {
public:
    // Must be set before a message can arrive, as Clicked uses it without a check.
    std::vector<std::string>* journal = nullptr;
    void Clicked() { journal->push_back("message"); }
};

} // namespace

// The message goes out by name, so the probe's type and its "Clicked" operation have to be
// registered first. The same press is tried on the collider, beside it and with another finger
// already down.
TEST(AdsClick, OneFingerJustDownOnTheColliderSendsTheMessageThenTheSound)
{
    eng::TypeRegistry::global().add<MessageProbe>("MessageProbe").op("Clicked", &MessageProbe::Clicked);
    struct Case {
        const char* what;
        glm::vec2 at;
        bool secondFinger;
        int messages;
    };
    const glm::vec2 onTarget{540.0f, 960.0f};
    for (const Case& c :
         {Case{"one finger on the collider", onTarget, false, 1},
          Case{"one finger beside it", {100.0f, 200.0f}, false, 0}, Case{"two fingers", onTarget, true, 0}}) {
        SCOPED_TRACE(c.what);
        eng::Engine engine;
        game::registerUnlockTypes();
        std::vector<std::string> journal;
        // Held by pointer so that the scope can end before the first frame while the references
        // made inside it stay usable below. The fields wired after add are then in place when the
        // objects start.
        eng::Engine::BuildScope* scope = new eng::Engine::BuildScope(engine);
        engine.create("Main Camera").setTag("MainCamera");
        engine.find("Main Camera")->add<eng::Camera>();
        auto& receiver = engine.create("Receiver");
        receiver.add<MessageProbe>().journal = &journal;
        auto& speaker = engine.create("Speaker");
        speaker.add<eng::AudioSource>();
        auto& sound = speaker.add<game::PlaySound>();
        auto& target = engine.create("Target");
        target.add<eng::BoxCollider2D>().size = {2.0f, 2.0f};
        auto& click = target.add<game::AdsClick>();
        click.TragetObject = &receiver;
        click.SendMessageToTraget = "Clicked";
        click.Sound = &sound;
        click.clip = eng::synth::tapClick();
        delete scope;
        engine.frame(1.0f / 60);

        auto& input = eng::Input::of(engine);
        if (c.secondFinger) {
            // This finger lands a frame earlier, so two are down when the one on the collider
            // begins.
            input.fingerDown(1, {900.0f, 1700.0f});
            engine.frame(1.0f / 60);
        }
        input.pointerDown(c.at);
        engine.frame(1.0f / 60);
        if (c.messages > 0) {
            EXPECT_TRUE(speaker.get<eng::AudioSource>()->isPlaying()) << "the sound plays in the same frame";
        }
        engine.frame(1.0f / 60); // still held: not its first frame any more
        input.pointerUp(c.at);
        engine.frame(1.0f / 60);
        // The finger stayed down for two frames, so a count of one also shows that holding does
        // not repeat the message.
        EXPECT_EQ(static_cast<int>(journal.size()), c.messages);
    }
}
