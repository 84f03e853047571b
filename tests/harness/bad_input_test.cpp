// Bad input as a careless user or a broken disk would give it: each case says what the game does.
#include "content/config.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/app/game_manager.h"
#include "game/app/main_menu.h"
#include "harness/script.h"
#include "support/game_fixture.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives an empty folder for `name`, clearing what an earlier call left there. The process id in
// the path keeps test programs that run at the same time out of each other's files.
fs::path scratch(const std::string& name)
{
    fs::path folder = fs::temp_directory_path() / ("tovisna-bad-input-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// nested(3) gives [[[]]]. The brackets always balance, so the depth is the only thing a parser can
// object to.
std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// nestedObjects(2) gives {"a":{"a":0}}, well-formed at any depth like the arrays above.
std::string nestedObjects(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    text += "0";
    return text + std::string(static_cast<std::size_t>(depth), '}');
}

TEST(BadInput, TheConfigurationFileIsReadStrictly)
{
    // Each case sets exactly one of `refusal` and `warning`: the file is either refused with an
    // error or taken with a single warning.
    struct Case {
        const char* name;
        std::string text;    // empty: a folder stands where the file should be
        const char* refusal; // part of the error, or nullptr when the file is taken
        const char* warning; // part of a warning line, or nullptr
    };
    // The NUL case passes its length, 33, because a plain literal would end at the NUL: 17 bytes
    // for the first object, the NUL at offset 17, then 15 bytes for the second object. The large
    // file holds 1048576 letters plus 16 bytes of JSON around them, so it is just over the limit.
    const Case cases[] = {
        {"deeply nested arrays", "{\"remote\": " + nested(5000) + "}", "deeper than", nullptr},
        {"deeply nested objects", nestedObjects(100000), "deeper than", nullptr},
        {"garbage after the object", "{\"appTitle\": \"X\"} trailing", "not valid JSON", nullptr},
        {"two objects", "{} {}", "not valid JSON", nullptr},
        {"not an object", "[1, 2]", "must hold a JSON object", nullptr},
        {"a folder", "", "is a folder", nullptr},
        {"a number where a text belongs", "{\"pingAddress\": 5, \"pingPort\": 8080}", nullptr,
         "\"pingAddress\""},
        {"a text where a number belongs", "{\"pingPort\": \"eighty\"}", nullptr, "\"pingPort\""},
        {"bytes after a NUL", std::string("{\"appTitle\": \"X\"}\0{\"pingPort\": 1}", 33),
         "NUL byte at offset 17", nullptr},
        {"more than a megabyte", "{\"appTitle\": \"" + std::string(1 << 20, 'x') + "\"}",
         "larger than 1048576", nullptr},
        {"an unknown key", "{\"pingAdress\": \"127.0.0.1\", \"pingPort\": 8080}", nullptr, "\"pingAdress\""},
        {"a key given twice", "{\"pingPort\": 1, \"pingPort\": 8080}", nullptr, "\"pingPort\" is given more"},
    };
    fs::path folder = scratch("config");
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder / ("config-" + std::to_string(index++) + ".json");
        if (c.text.empty()) {
            fs::create_directories(file);
        } else {
            // The temporary stream closes at the end of this statement, so the text is written out
            // before mergeFile opens the file. Streaming a std::string writes its full length, the
            // NUL included.
            std::ofstream(file) << c.text;
        }
        // A new Config for each case, so that the defaults checked below are not values merged
        // from an earlier file.
        content::Config config;
        std::string error;
        std::vector<std::string> warnings;
        // A refusal arrives as an exception. If none is thrown, `error` stays empty and the search
        // for `refusal` fails the case.
        try {
            warnings = config.mergeFile(file);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        if (c.refusal != nullptr) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(error, "");
        // An ASSERT because the next line indexes the vector. A failure here leaves the whole
        // test, so later cases do not run.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        // The default stays for the bad value; a good value beside it is taken.
        EXPECT_EQ(config.text("pingAddress"), "127.0.0.1");
        // The port is 8080 wherever the text holds that number. For the key given twice this means
        // the later value wins over the 1; for "eighty" the default of 80 stays.
        EXPECT_EQ(config.number("pingPort"), c.text.find("8080") != std::string::npos ? 8080 : 80);
    }
}

TEST(BadInput, APlayScriptStepIsRefusedWithItsLineNumber)
{
    // The numbers are negative, too large or not finite; the file names climb out of the output
    // folder or are absolute. "dump a/../../outside.json" starts inside the folder and only then
    // leaves it, so looking at the start of a path is not enough to refuse it.
    const char* badLines[] = {
        "wait -1",
        "wait 1e30",
        "wait nan",
        "wait inf",
        "frames -1",
        "frames -2147483648",
        "frames 99999999",
        "drag A to B over -3",
        "dump ../outside.json",
        "screenshot /tmp/outside.png",
        "dump a/../../outside.json",
        "expect file ../settings.db",
        // A command's name quoted into one word names no command.
        "\"expect scene\"",
        "\"expect scene\" 1",
        "\"platform ads\" on",
    };
    fs::path folder = scratch("script");
    for (const char* line : badLines) {
        SCOPED_TRACE(line);
        // With `out` as the output folder, "../outside.json" would land directly in `folder`,
        // which is where the check after the loop looks for it.
        harness::ScriptRunner runner(folder / "data", content::Config(), folder / "out");
        // The comment counts as a line too, which makes the bad line number 3.
        auto result = runner.run({"# a comment", "start", line});
        // 2 marks a line that cannot be carried out as written, as opposed to 1 for an expectation
        // that does not hold.
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_EQ(result.failures.size(), 1u);
        // rfind with position 0 can match only at the very start, so comparing with 0 means
        // "begins with".
        EXPECT_EQ(result.failures[0].rfind("line 3: ", 0), 0u) << result.failures[0];
    }
    EXPECT_FALSE(fs::exists(folder / "outside.json"));
    EXPECT_FALSE(fs::exists("/tmp/outside.png"));
}

TEST(BadInput, AStrayMuteValueReadsAsSoundOnAndTheSwitchStillWorks)
{
    GameFixture game;
    // Stored before start(), so that the game finds the value when it starts up.
    game.settings().setInt("MuteGame", 7);
    game.start();
    game.engine().scenes().load(1);
    game.frames(3);
    EXPECT_TRUE(game::GameManager::instance->GameAudio);
    EXPECT_TRUE(game.logged("MuteGame = 7 is neither 0 nor 1; the sound is on"));
    game::MainMenu* menu = nullptr;
    game.engine().forEachObject([&](eng::GameObject& object) {
        if (auto* found = object.get<game::MainMenu>()) {
            menu = found;
        }
    });
    ASSERT_NE(menu, nullptr);
    // The stray 7 was read as sound on, so the switch turns the sound off and stores 1. Had 7
    // counted as muted, this call would have turned the sound on instead.
    menu->AudioChange();
    EXPECT_EQ(game.settings().getInt("MuteGame"), 1);
    EXPECT_FALSE(game::GameManager::instance->GameAudio);
}

// Values the game never stores under its 0-or-1 keys and above the unlock counter's top come from an
// edited or damaged store: each is named in a warning with what the game then does with it.
TEST(BadInput, AStoredValueOutOfRangeIsNamedInAWarning)
{
    // `stored` is written before the game starts, `scene` is then loaded, and `backKey` adds a
    // release of the back key for a warning that is checked only after it.
    struct Case {
        std::vector<std::pair<const char*, int>> stored;
        int scene;
        bool backKey;
        std::string warning;
    };
    // Where a row stores two keys, LevelUnlocks holds a value within its range, so the other key
    // is the one that must cause the warning.
    const Case cases[] = {
        {{{"privacy", -5}}, 1, false, "privacy = -5 is neither 0 nor 1; neither consent object is shown"},
        {{{"privacy", INT_MAX}},
         1,
         false,
         "privacy = 2147483647 is neither 0 nor 1; neither consent object is shown"},
        {{{"rateus", 99}},
         1,
         true,
         "rateus = 99 is neither 0 nor 1; read as rated: back offers the exit panel"},
        {{{"PanelAds", 5}}, 1, false, "PanelAds = 5 is neither 0 nor 1; it is overwritten with 1"},
        {{{"LevelUnlocks", 99}},
         2,
         false,
         "LevelUnlocks = 99 is above 9, the highest the game stores; every scene is open"},
        {{{"LevelUnlocks", INT_MAX}},
         2,
         false,
         "LevelUnlocks = 2147483647 is above 9, the highest the game stores; every scene is open"},
        {{{"LevelUnlocks", 1}, {"NativeAdsHandle", -5}},
         2,
         false,
         "NativeAdsHandle = -5 is neither 0 nor 1; it is overwritten with 1"},
        {{{"LevelUnlocks", 3}, {"BoutiqueDress5", 99}},
         6,
         false,
         "BoutiqueDress5 = 99 is neither 0 nor 1; the lock stays closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // Each case gets its own game, so a line logged in an earlier case cannot satisfy this
        // one.
        GameFixture game;
        for (const auto& [key, value] : c.stored) {
            game.settings().setInt(key, value);
        }
        game.start();
        game::GameManager::instance->Level = c.scene;
        game.engine().scenes().load(c.scene);
        game.advance(4.0f); // the menu's canvas (and its promo card) shows after the loading overlay
        if (c.backKey) {
            eng::Input::of(game.engine()).backKeyReleased();
            // The release is only recorded as input; frames have to run before the game can answer
            // it.
            game.frames(2);
        }
        EXPECT_TRUE(game.logged(c.warning));
    }
}

} // namespace
