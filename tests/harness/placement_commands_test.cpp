/*
 * These tests check the script commands that report where objects are and what is drawn, by
 * running short scripts against the splash screen. Each script gets its own folder, starts the
 * game and lets two frames pass before the lines under test. The outcome is read from the exit
 * code and failure messages, or from the JSON file that a dump leaves in the output folder.
 */
#include "harness/presentation.h"
#include "harness/script.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Owns the folder of one script run and deletes it at the end. The path contains the running
// test's name, so an object must be made inside a test. Two in the same test share a path, so the
// first must be gone before the second is made.
struct ScriptRun {
    std::filesystem::path folder;

    ScriptRun()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("tovisna-placement-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
    }
    ~ScriptRun() { std::filesystem::remove_all(folder); }

    // Runs the splash screen for two frames, then `lines`.
    harness::ScriptResult run(const std::vector<std::string>& lines)
    {
        harness::ScriptRunner runner(folder / "data", content::Config{}, folder / "out");
        harness::attachHeadlessPresentation(runner);
        std::vector<std::string> script = {"start", "frames 2"};
        script.insert(script.end(), lines.begin(), lines.end());
        return runner.run(script);
    }
};

} // namespace

// The splash shows a full-screen world background and a UI frame at known places; the title sits
// 2.24 units above the centre in a 780x220 rect.
TEST(PlacementCommands, CheckWorldPositionAndDrawnRectangle)
{
    // Exit code 0 means the expectation holds, 1 that it does not, and 2 that the line is
    // malformed. An empty `failureContains` leaves the message unchecked.
    struct Case {
        const char* line;
        int exitCode;
        const char* failureContains;
    };
    // The screen shows 10 units over 1920 pixels, 192 to the unit. The subtitle at 0.520833 is
    // thus 100 pixels above the middle at 960, and its 100-pixel height runs from 810 to 910. An
    // expected 0.52 is off by less than 0.001 and passes; 0.5 is off by about 0.021 and needs the
    // wider tolerance of 0.05.
    const Case cases[] = {
        {"expect position Background 0 0", 0, ""},
        {"expect position SplashCanvas/Subtitle 0 0.52", 0, ""},
        {"expect position SplashCanvas/Subtitle 0 0.5 0.05", 0, ""},
        {"expect position SplashCanvas/Subtitle 0 0.5", 1, "it is at 0 0.520833"},
        {"expect position Nobody 0 0", 1, "there is no such object"},
        {"expect on-screen Background 0 0 1080 1920", 0, ""},
        {"expect on-screen SplashCanvas/Subtitle 90 810 900 100", 0, ""},
        {"expect on-screen SplashCanvas/Subtitle 92 810 900 100", 1, "it is at 90 810 900 100"},
        {"expect on-screen SplashCanvas/Subtitle 92 810 900 100 3", 0, ""},
        {"expect on-screen SplashCanvas 0 0 1080 1920", 1, "it is not drawn"},
        {"expect position Background x 0", 2, "X must be a number"},
        {"expect on-screen Background 0 0 1080 1920 -1", 2, "TOLERANCE must not be negative"},
        {"expect position Background 0", 2, ""},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so the folder is deleted and created afresh for every case.
        ScriptRun script;
        harness::ScriptResult result = script.run({c.line});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.line;
        if (*c.failureContains != '\0') {
            // Must stop the test when the list is empty, since front() on an empty vector is
            // undefined.
            ASSERT_FALSE(result.failures.empty()) << c.line;
            EXPECT_NE(result.failures.front().find(c.failureContains), std::string::npos)
                << c.line << ": " << result.failures.front();
        }
    }
}

TEST(PlacementCommands, DumpRecordsPlacementAndWhatIsDrawn)
{
    ScriptRun script;
    ASSERT_EQ(script.run({"dump state.json"}).exitCode, 0);
    std::ifstream in(script.folder / "out" / "state.json");
    nlohmann::json state = nlohmann::json::parse(in);
    const nlohmann::json* background = nullptr;
    const nlohmann::json* canvas = nullptr;
    // The pointers refer to elements inside `state`, so it must stay alive and unchanged while
    // they are used.
    for (const auto& root : state["objects"]) {
        if (root["name"] == "Background") {
            background = &root;
        } else if (root["name"] == "SplashCanvas") {
            canvas = &root;
        }
    }
    ASSERT_NE(background, nullptr);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ((*background)["position"], nlohmann::json::array({0.0, 0.0, 0.0}));
    // This scale brings 19.2 units down to the 10 that fill the screen's height, which agrees with
    // the 1920 pixels checked below.
    EXPECT_NEAR((*background)["localScale"][0].get<double>(), 10.0 / 19.2, 1e-6);
    EXPECT_EQ((*background)["rotation"], 0.0);
    EXPECT_EQ((*background)["screenRect"]["width"], 1080.0);
    EXPECT_EQ((*background)["screenRect"]["height"], 1920.0);
    EXPECT_FALSE(canvas->contains("screenRect")) << "a canvas draws nothing itself";
}
