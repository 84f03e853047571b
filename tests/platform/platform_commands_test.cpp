/*
 * Runs script lines against a simulated platform and checks both their effect and their reports.
 * Each line is split into words and handed to harness::runPlatformCommand, and the result is read
 * back through the services of the same engine. A well-formed expectation that does not hold
 * returns false with a failure text, while a malformed line throws std::invalid_argument.
 */
#include "engine/core/engine.h"
#include "harness/commands.h"
#include "harness/platform_commands.h"
#include "platform/ads/ad_networks.h"
#include "platform/network.h"
#include "platform/remote_config.h"
#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

// Splits at whitespace, so an argument cannot contain a blank and repeated blanks give no empty
// words. The caller's failure text is handed on without being cleared first.
bool run(eng::Engine& engine, const std::string& line, std::string& failure)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return harness::runPlatformCommand(engine, words, failure);
}

// Drops the failure text; use the overload above where the reason matters.
bool run(eng::Engine& engine, const std::string& line)
{
    std::string failure;
    return run(engine, line, failure);
}

} // namespace

TEST(PlatformCommands, SetTheSimulatedPlatform)
{
    eng::Engine engine;
    auto& ads = platform::AdNetworks::of(engine);
    auto& network = platform::Network::of(engine);
    EXPECT_TRUE(run(engine, "platform ads mediation rewarded nofill"));
    EXPECT_TRUE(run(engine, "platform ads second interstitial skip"));
    EXPECT_EQ(ads.fill(platform::AdSource::Mediation, platform::AdFormat::Rewarded),
              platform::AdFill::NoFill);
    EXPECT_EQ(ads.fill(platform::AdSource::Second, platform::AdFormat::Interstitial), platform::AdFill::Skip);
    // No command touched this pair, so it shows that the two settings above stayed with their own
    // source and format.
    EXPECT_EQ(ads.fill(platform::AdSource::Primary, platform::AdFormat::Banner), platform::AdFill::Fill);

    EXPECT_TRUE(run(engine, "platform reachable off"));
    EXPECT_FALSE(network.reachable());
    EXPECT_TRUE(run(engine, "platform remote isShowAds true"));
    EXPECT_TRUE(platform::RemoteConfig::of(engine).getBool("isShowAds"));
    EXPECT_TRUE(run(engine, "platform remote isShowAds false"));
    EXPECT_FALSE(platform::RemoteConfig::of(engine).getBool("isShowAds"));

    EXPECT_TRUE(run(engine, "platform ping 80"));
    // A ping keeps the setting in force when it starts: this one still reports 80 although replies
    // are turned off before any frame runs.
    auto answered = network.ping("127.0.0.1");
    EXPECT_TRUE(run(engine, "platform ping none"));
    auto unanswered = network.ping("127.0.0.1");
    // Thirty frames of 1/60 s make half a second of game time, by which the first ping has its
    // result and the second is still waiting.
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0f / 60);
    }
    EXPECT_EQ(answered->time(), 80);
    EXPECT_FALSE(unanswered->isDone());
}

TEST(PlatformCommands, ExpectationsReportWhatWasSeenInstead)
{
    eng::Engine engine;
    std::string failure;
    EXPECT_FALSE(run(engine, "expect opened-url market://details?id=com.tovisna.salon", failure));
    EXPECT_NE(failure.find("no link was opened"), std::string::npos) << failure;

    platform::UrlOpener::of(engine).open("http://127.0.0.1:8080/privacy");
    EXPECT_TRUE(run(engine, "expect opened-url http://127.0.0.1:8080/privacy"));
    // Cleared so that the text checked next can only come from the coming command.
    failure.clear();
    // The trailing slash is the only difference from the opened link, and it is enough to fail the
    // expectation.
    EXPECT_FALSE(run(engine, "expect opened-url http://127.0.0.1:8080/privacy/", failure));
    EXPECT_NE(failure.find("http://127.0.0.1:8080/privacy"), std::string::npos) << failure;

    EXPECT_TRUE(run(engine, "expect banner absent"));
    EXPECT_TRUE(run(engine, "expect ad none"));
    auto banner = platform::AdNetworks::of(engine).primary().createBanner(
        "unit", platform::AdSize::SmartBanner, platform::AdPosition::Bottom);
    banner->loadAd({});
    banner->show();
    // No frame has run since show(), so the banner still counts as hidden; the 40 frames below
    // bring it up.
    failure.clear();
    EXPECT_FALSE(run(engine, "expect banner shown", failure));
    EXPECT_EQ(failure, "expected the banner shown, it is hidden");
    for (int i = 0; i < 40; ++i) {
        engine.frame(1.0f / 60);
    }
    EXPECT_TRUE(run(engine, "expect banner shown"));
}

TEST(PlatformCommands, AMalformedCommandIsAScriptError)
{
    eng::Engine engine;
    // The lines cover missing words, unknown names and values, a negative number and a number with
    // a suffix. "expect ad primary" is incomplete although "expect ad none" is whole, so the words
    // needed depend on the source.
    for (const char* line : {"platform", "platform ads primary banner", "platform ads video banner fill",
                             "platform ads primary popup fill", "platform ads tv rewarded fill",
                             "platform ads primary rewarded maybe", "platform reachable yes",
                             "platform ping -5", "platform ping 12ms", "platform remote isShowAds",
                             "platform remote isShowAds 1", "platform wifi off", "expect banner visible",
                             "expect opened-url", "expect ad primary", "expect ad primary popup"}) {
        std::string failure;
        EXPECT_THROW(run(engine, line, failure), std::invalid_argument) << line;
    }
}

TEST(PlatformCommands, AnUnknownControlIsNamedWithTheKnownOnes)
{
    // Caught by hand because the message itself is compared; FAIL() covers the case where nothing
    // is thrown.
    try {
        harness::CommandTable::standard().resolve({"platform", "wifi", "off"}, true);
        FAIL() << "accepted an unknown control";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "unknown platform control 'wifi' (ads, reachable, ping, remote, links)");
    }
}

TEST(PlatformCommands, TellsItsCommandsFromTheOthers)
{
    EXPECT_TRUE(harness::isPlatformCommand({"platform", "ping", "none"}));
    EXPECT_TRUE(harness::isPlatformCommand({"expect", "banner", "shown"}));
    EXPECT_TRUE(harness::isPlatformCommand({"expect", "opened-url", "x"}));
    // The first word alone does not decide: "expect" is shared with other commands, so the second
    // word is looked at too.
    EXPECT_FALSE(harness::isPlatformCommand({"expect", "scene", "1"}));
    EXPECT_FALSE(harness::isPlatformCommand({"start"}));
}
