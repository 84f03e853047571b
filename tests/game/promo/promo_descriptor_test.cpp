/*
 * Checks how a descriptor's JSON text becomes a version, a count and a list of items, calling the
 * parser directly without an engine or a server. The second argument is the id of the running app
 * to leave out, or nullopt to keep every element. A rejected text gives an empty result, while odd
 * values inside a readable one fall back to 0 or are kept as text.
 */
#include "game/promo/promo_descriptor.h"

#include <gtest/gtest.h>

using game::parseResponse;

TEST(PromoDescriptor, VersionsAreReadFromTheirTextAsBase10Integers)
{
    struct Case {
        const char* version; // the JSON value, or null for a missing key
        int expected;
    };
    // Bare and quoted whole numbers read alike, and what does not fit becomes 0: a fraction, a
    // leading space, a word, or 99999999999, which is beyond the int limit of 2147483647 tested
    // beside it.
    for (auto [version, expected] :
         {Case{"3", 3}, Case{R"("7")", 7}, Case{"-2", -2}, Case{"7.5", 0}, Case{R"("7.5")", 0},
          Case{R"("seven")", 0}, Case{R"("")", 0}, Case{"99999999999", 0}, Case{"2147483647", 2147483647},
          Case{R"(" 4")", 0}, Case{"true", 0}, Case{"null", 0}, Case{"[1]", 0}, Case{nullptr, 0}}) {
        std::string text = version == nullptr ? std::string(R"({"AppsList-Android": []})")
                                              : std::string(R"({"Version": )") + version + "}";
        auto descriptor = parseResponse(text, std::nullopt);
        ASSERT_TRUE(descriptor) << text;
        EXPECT_EQ(descriptor->Version, expected) << text;
    }
}

TEST(PromoDescriptor, RejectsOnlyUnreadableTextsAndAListThatIsNoArray)
{
    for (const char* text :
         {"", "   ", "not json", R"({"Version": 1, "AppsList-Android": [)",
          R"({"Version": 1, "AppsList-Android": "none"})", R"({"AppsList-Android": {}})"}) {
        EXPECT_FALSE(parseResponse(text, std::nullopt)) << text;
    }
    struct Accepted {
        const char* text;
        int count;
    };
    // A readable text without the Android key counts as an empty list, even when its top level is
    // an array or a number. Elements need not be objects to count, so [1, "x", null, {}] gives 4.
    for (auto [text, count] :
         {Accepted{R"({"Version": 2})", 0}, Accepted{R"([1, 2, 3])", 0},
          Accepted{R"({"AppsList-iOS": [{}], "AppsList-Android": []})", 0},
          Accepted{R"({"AppsList-Android": [1, "x", null, {}]})", 4}, Accepted{"42", 0}}) {
        auto descriptor = parseResponse(text, std::nullopt);
        ASSERT_TRUE(descriptor) << text;
        EXPECT_EQ(descriptor->AppsCount, count) << text;
        EXPECT_EQ(descriptor->Items.size(), static_cast<std::size_t>(count)) << text;
    }
}

TEST(PromoDescriptor, TheRunningAppIsCountedButNotKeptAndMissingFieldsStayAbsent)
{
    const char* text = R"({"Version": 4, "AppsList-Android": [
        {"AppTitle": "Aqua", "IconUrl": "http://127.0.0.1/a.png", "Id": "com.maker.aqua"},
        {"AppTitle": "Us", "Id": "com.tovisna.salon"},
        {"AppTitle": "", "Id": "COM.TOVISNA.SALON", "IconUrl": 5},
        "not an object"]})";
    // Us is dropped by its id and the later elements move up, so element 2 of the text is Items[1]
    // here. The count still follows the text, which is why it is 4 beside 3 items.
    auto kept = parseResponse(text, std::string("com.tovisna.salon"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AppsCount, 4);
    ASSERT_EQ(kept->Items.size(), 3u);
    EXPECT_EQ(kept->Items[0].Id, "com.maker.aqua");
    EXPECT_EQ(kept->Items[1].Id, "COM.TOVISNA.SALON") << "the comparison is case-sensitive";
    EXPECT_EQ(kept->Items[1].AppTitle, "") << "empty is not absent";
    EXPECT_EQ(kept->Items[1].IconUrl, "5");
    EXPECT_FALSE(kept->Items[2].AppTitle);
    EXPECT_FALSE(kept->Items[2].IconUrl);
    EXPECT_FALSE(kept->Items[2].Id);

    auto all = parseResponse(text, std::nullopt);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Items.size(), 4u) << "the more-apps reading keeps every element";
    EXPECT_EQ(all->Items[1].AppTitle, "Us");
    EXPECT_FALSE(all->Items[1].IconUrl);
}
