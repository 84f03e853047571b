/*
 * Runs the real game binary twice as a child process on one data folder, to prove that an unlock
 * survives on disk. The first script watches a video for a dress, and the second expects the dress
 * to be open without one.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the game binary on a play script against a data folder that outlives the run.
int play(const fs::path& dataDir, const fs::path& script)
{
    // Output and errors go to a text file named after the script, so watch.play leaves watch.txt,
    // which the failure message points to.
    std::string command = std::string("\"") + TOVISNA_BINARY + "\" --headless --data-dir \"" +
                          dataDir.string() + "\" --script \"" + script.string() + "\" --output-dir \"" +
                          (dataDir.parent_path() / "out").string() + "\" > \"" +
                          (dataDir.parent_path() / (script.stem().string() + ".txt")).string() + "\" 2>&1";
    return std::system(command.c_str());
}

void write(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

const char* const intoBoutique = R"(setting LevelUnlocks 3
platform remote isShowAds true
start
wait 3.1
invoke MainMenu LoadScene 2
wait 2.6
tap Canvas/ScrollView/MapContent/Boutique
wait 8.2
expect scene Dress
)";

} // namespace

TEST(UnlockNextRun, AWatchedVideoKeepsTheDressOpenInTheNextRun)
{
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("tovisna-unlock-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    write(root / "watch.play",
          std::string(intoBoutique) + R"(tap Canvas/ToolTab/DressItems/BoutiqueDress5/VideoLock
frames 2
tap BoutiquePanels/ConfirmVideo/Panel/Yes
wait 6.6
expect setting BoutiqueDress5 1
)");
    // The missing reward line shows that the value came from the first run, and BoutiqueDress6
    // staying locked shows that the unlock belongs to one dress.
    write(root / "again.play", std::string(intoBoutique) + R"(expect setting BoutiqueDress5 1
expect log "Make Parent button Enable Or draging etc.."
expect no-log "HandleRewardBasedVideoRewarded event received for 10 coins"
tap Canvas/ToolTab/DressItems/BoutiqueDress5
expect setting dressid 5
expect tappable Canvas/ToolTab/DressItems/BoutiqueDress6/VideoLock true
)");
    EXPECT_EQ(play(root / "data", root / "watch.play"), 0) << "see " << (root / "watch.txt");
    EXPECT_EQ(play(root / "data", root / "again.play"), 0) << "see " << (root / "again.txt");
    fs::remove_all(root);
}
