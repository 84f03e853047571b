// `expect no-error-log`: every line that reports a failure counts, save those a script names by the
// start of their line.
#include "content/config.h"
#include "harness/script.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ExpectNoErrorLog, CountsFailuresSaveTheNamedOnes)
{
    struct Case {
        const char* name;
        const char* check;
        int exitCode;
        const char* reported; // part of the failure message, or nullptr
    };
    // A stored dress number past the list is logged on the error channel at start-up.
    const Case cases[] = {
        {"an error line", "expect no-error-log", 1, "Saved look: dressid = 9"},
        {"the line allowed by its start", "expect no-error-log \"Saved look: dressid\"", 0, nullptr},
        {"another start allowed", "expect no-error-log \"NativeAds: WWW error: \"", 1,
         "Saved look: dressid = 9"},
        {"a middle part is no start", "expect no-error-log \"dressid = 9\"", 1, "Saved look: dressid = 9"},
    };
    fs::path folder = fs::temp_directory_path() / ("tovisna-no-error-log-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        harness::ScriptRunner runner(folder / "data", content::Config(), folder / "out");
        auto result = runner.run({"setting dressid 9", "start", "frames 2", c.check});
        EXPECT_EQ(result.exitCode, c.exitCode);
        if (c.reported != nullptr) {
            ASSERT_EQ(result.failures.size(), 1u);
            EXPECT_EQ(result.failures[0].rfind("line 4: ", 0), 0u) << result.failures[0];
            EXPECT_NE(result.failures[0].find(c.reported), std::string::npos) << result.failures[0];
        }
    }
    fs::remove_all(folder);
}

} // namespace
