// Bad input as a careless user or a broken disk would give it: each case says what the game does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/config.h"
#include "engine/ui/button.h"
#include "game/app/game_manager.h"
#include "game/app/main_menu.h"
#include "harness/script.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name)
{
    fs::path folder = fs::temp_directory_path() / ("tovisna-bad-input-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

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
    struct Case {
        const char* name;
        std::string text;     // empty: a folder stands where the file should be
        const char* refusal;  // part of the error, or nullptr when the file is taken
        const char* warning;  // part of a warning line, or nullptr
    };
    const Case cases[] = {
        {"deeply nested arrays", "{\"remote\": " + nested(5000) + "}", "deeper than", nullptr},
        {"deeply nested objects", nestedObjects(100000), "deeper than", nullptr},
        {"garbage after the object", "{\"appTitle\": \"X\"} trailing", "not valid JSON", nullptr},
        {"two objects", "{} {}", "not valid JSON", nullptr},
        {"not an object", "[1, 2]", "must hold a JSON object", nullptr},
        {"a folder", "", "is a folder", nullptr},
        {"a number where a text belongs", "{\"pingAddress\": 5, \"pingPort\": 8080}", nullptr, "\"pingAddress\""},
        {"a text where a number belongs", "{\"pingPort\": \"eighty\"}", nullptr, "\"pingPort\""},
    };
    fs::path folder = scratch("config");
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder / ("config-" + std::to_string(index++) + ".json");
        if (c.text.empty()) {
            fs::create_directories(file);
        } else {
            std::ofstream(file) << c.text;
        }
        content::Config config;
        std::string error;
        std::vector<std::string> warnings;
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
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        // The default stays for the bad value; a good value beside it is taken.
        EXPECT_EQ(config.text("pingAddress"), "127.0.0.1");
        EXPECT_EQ(config.number("pingPort"), c.text.find("8080") != std::string::npos ? 8080 : 80);
    }
}

TEST(BadInput, APlayScriptStepIsRefusedWithItsLineNumber)
{
    const char* badLines[] = {
        "wait -1",           "wait 1e30",       "wait nan",          "wait inf",
        "frames -1",         "frames -2147483648", "frames 99999999", "drag A to B over -3",
        "dump ../outside.json", "screenshot /tmp/outside.png", "dump a/../../outside.json",
        "expect file ../settings.db",
    };
    fs::path folder = scratch("script");
    for (const char* line : badLines) {
        SCOPED_TRACE(line);
        harness::ScriptRunner runner(folder / "data", content::Config(), folder / "out");
        auto result = runner.run({"# a comment", "start", line});
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_EQ(result.failures[0].rfind("line 3: ", 0), 0u) << result.failures[0];
    }
    EXPECT_FALSE(fs::exists(folder / "outside.json"));
    EXPECT_FALSE(fs::exists("/tmp/outside.png"));
}

TEST(BadInput, AStrayMuteValueReadsAsSoundOnAndTheSwitchStillWorks)
{
    GameFixture game;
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
    menu->AudioChange();
    EXPECT_EQ(game.settings().getInt("MuteGame"), 1);
    EXPECT_FALSE(game::GameManager::instance->GameAudio);
}

} // namespace
