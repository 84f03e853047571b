/*
 * Covers which links the opener accepts, how text is encoded for use in a link, and when a
 * launched link counts as opened. Without launching, open() only records what it accepts; with
 * launching on, request() starts xdg-open and returns a state that leaves Pending as frames run.
 */
#include "engine/core/engine.h"
#include "platform/url_opener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

TEST(UrlOpener, RecordsTheGamesLinksWithoutLaunchingInHeadlessRuns)
{
    eng::Engine engine;
    auto& opener = platform::UrlOpener::of(engine);
    ASSERT_FALSE(opener.launching()) << "launching is for the window mode only";
    // The last link shows that the scheme matches in upper case too and that a link is recorded as
    // it was written.
    const std::vector<std::string> links = {"market://details?id=com.tovisna.salon",
                                            "http://127.0.0.1:8080/privacy",
                                            "HTTPS://127.0.0.1/store?id=Tovisna"};
    for (const auto& link : links) {
        EXPECT_TRUE(opener.open(link)) << link;
    }
    EXPECT_EQ(opener.openedUrls(), links);
}

TEST(UrlOpener, RefusesOtherSchemesAndMalformedLinksWithALogLine)
{
    eng::Engine engine;
    auto& opener = platform::UrlOpener::of(engine);
    opener.setLaunching(true); // even when launching, nothing below may reach a handler
    // Foreign schemes come first, then broken forms of accepted ones: a single slash, no host,
    // nothing after the scheme, a blank, a line break, no scheme at all and an empty string.
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "intent://scan/#Intent;end",
          "mailto:someone@example.org", "http:/127.0.0.1", "https:///x", "market:", "http://127.0.0.1/a b",
          "http://127.0.0.1/\n--help", "127.0.0.1/index.html", ""}) {
        // Cleared for each link, so a count of one means exactly one warning for this link.
        engine.log().clear();
        EXPECT_FALSE(opener.open(link)) << link;
        ASSERT_EQ(engine.log().lines().size(), 1u) << link;
        EXPECT_EQ(engine.log().lines()[0].channel, eng::LogChannel::Warning);
    }
    EXPECT_TRUE(opener.openedUrls().empty());
}

TEST(PercentEncode, LeavesUnreservedCharactersAndEncodesTheRest)
{
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Slashes are encoded too, so the result fits into a single query value. The last case is one
    // UTF-8 character of two bytes, and each byte is encoded by itself.
    for (auto [text, encoded] :
         {Case{"com.maker_app-2~", "com.maker_app-2~"}, Case{"a b&c=d", "a%20b%26c%3Dd"},
          Case{"x/../?#%", "x%2F..%2F%3F%23%25"}, Case{"\xc3\xa9", "%C3%A9"}}) {
        EXPECT_EQ(platform::percentEncode(text), encoded) << text;
    }
}

// A stand-in for the system's link handler on PATH: it exits with the status it is given, or keeps
// running (a browser started in the foreground).
TEST(UrlOpener, ALaunchedLinkCountsAsOpenedOnlyOnceItsHandlerHasOpenedIt)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path bin = fs::temp_directory_path() / ("tovisna-handler-" + std::to_string(::getpid()));
    fs::create_directories(bin);
    // Copied at once, because a later setenv() may invalidate the pointer that getenv() returned.
    std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // Placed first so that the script is found before an installed xdg-open; the old path stays
    // because the script calls sleep.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    struct Case {
        const char* handler;
        platform::UrlOpener::LinkState expected;
        bool logged;
    };
    using State = platform::UrlOpener::LinkState;
    for (auto [handler, expected, logged] :
         {Case{"exit 0", State::Opened, false}, Case{"exit 4", State::Failed, true},
          Case{"sleep 1", State::Opened, false}}) {
        {
            // The inner block flushes and closes the script before it is launched, as Linux
            // refuses to execute a file that is open for writing.
            std::ofstream script(bin / "xdg-open");
            script << "#!/bin/sh\n" << handler << "\n";
        }
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        eng::Engine engine;
        auto& opener = platform::UrlOpener::of(engine);
        opener.setLaunching(true);
        auto opening = opener.request("market://details?id=com.tovisna.salon");
        // No frame has run yet, so even a handler that ends at once leaves the state at Pending
        // here.
        EXPECT_EQ(opening->state, State::Pending) << handler;
        for (int i = 0; i < 400 && opening->state == State::Pending; ++i) {
            engine.frame(1.0f / 60.0f);
            // A script that exits needs wall time to do so, hence 5 ms per frame, or 2 s at most
            // over 400 frames. The sleeping one gets no pause, so its frames can pass while it is
            // still running.
            if (std::string(handler).starts_with("exit")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        EXPECT_EQ(opening->state, expected) << handler;
        EXPECT_EQ(engine.log().count("URL not opened: xdg-open ended with status 4: "
                                     "market://details?id=com.tovisna.salon"),
                  logged ? 1 : 0)
            << handler;
    }
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(bin);
}
