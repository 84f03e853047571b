#include "engine/core/engine.h"
#include "platform/url_opener.h"

#include <gtest/gtest.h>

TEST(UrlOpener, RecordsTheGamesLinksWithoutLaunchingInHeadlessRuns)
{
    eng::Engine engine;
    auto& opener = platform::UrlOpener::of(engine);
    ASSERT_FALSE(opener.launching()) << "launching is for the window mode only";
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
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "intent://scan/#Intent;end",
          "mailto:someone@example.org", "http:/127.0.0.1", "https:///x", "market:", "http://127.0.0.1/a b",
          "http://127.0.0.1/\n--help", "127.0.0.1/index.html", ""}) {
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
    for (auto [text, encoded] :
         {Case{"com.maker_app-2~", "com.maker_app-2~"}, Case{"a b&c=d", "a%20b%26c%3Dd"},
          Case{"x/../?#%", "x%2F..%2F%3F%23%25"}, Case{"\xc3\xa9", "%C3%A9"}}) {
        EXPECT_EQ(platform::percentEncode(text), encoded) << text;
    }
}
