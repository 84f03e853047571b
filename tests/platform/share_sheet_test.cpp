/*
 * Checks sharing with and without a visible sheet, and the writing and shrinking of pictures.
 * Without presenting, share() only records its request, and openFolder() works from the latest
 * one. With presenting on, the sheet takes the pointer and the back key until it is closed.
 * Picture writes return a handle that a test waits on before it reads the outcome.
 */
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "platform/pictures.h"
#include "platform/share_sheet.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Emptied first, since an earlier run may have left files under the same name. The folder exists
// on return, which the openFolder() check relies on.
std::filesystem::path freshFolder(const std::string& name)
{
    auto folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Press and release get a frame each, so the tap is complete only after the second frame.
void tapAt(eng::Engine& engine, glm::vec2 point)
{
    auto& input = eng::Input::of(engine);
    input.pointerDown(point);
    engine.frame(1.0f / 60.0f);
    input.pointerUp(point);
    engine.frame(1.0f / 60.0f);
}

} // namespace

TEST(ShareSheet, HeadlessRunsRecordTheTextAndTheFileAndTheFolderWithoutShowingOrLaunching)
{
    eng::Engine engine;
    auto& sheet = platform::ShareSheet::of(engine);
    auto folder = freshFolder("share-headless");
    sheet.share({"Look at me", (folder / "velbrisa1.png").string()});
    ASSERT_EQ(sheet.requests().size(), 1u);
    EXPECT_EQ(sheet.requests()[0].text, "Look at me");
    EXPECT_EQ(sheet.requests()[0].file, (folder / "velbrisa1.png").string());
    EXPECT_FALSE(sheet.showing());
    // The folder is the parent of the shared file. It has to exist, but the picture does not:
    // nothing was ever written there.
    EXPECT_TRUE(sheet.openFolder());
    EXPECT_EQ(sheet.openedFolders(), std::vector<std::string>{folder.string()});

    // A folder that is not an absolute path of a real folder is never handed to the opener.
    for (const char* file : {"velbrisa1.png", "-x/velbrisa1.png", "/no/such/folder/velbrisa1.png"}) {
        sheet.share({"text", file});
        EXPECT_FALSE(sheet.openFolder()) << file;
    }
    // Still the one entry from before, so the three refused files added none.
    EXPECT_EQ(sheet.openedFolders().size(), 1u);
}

TEST(ShareSheet, InTheWindowTheSheetCoversTheGameUntilItsCloseControlOrTheBackKey)
{
    eng::Engine engine;
    auto& input = eng::Input::of(engine);
    auto& sheet = platform::ShareSheet::of(engine);
    sheet.setPresenting(true);
    // Either control must close the sheet on its own, so the whole cycle runs once for each.
    const glm::vec2 closers[] = {platform::ShareSheet::closeControl().center(),
                                 platform::ShareSheet::closeButton().center()};
    for (glm::vec2 closer : closers) {
        sheet.share({"text", ""});
        ASSERT_TRUE(sheet.showing());
        tapAt(engine, {540.0f, 300.0f});
        EXPECT_TRUE(sheet.showing()) << "a tap elsewhere on the sheet leaves it open";
        input.pointerDown({540.0f, 300.0f});
        engine.frame(1.0f / 60.0f);
        // Checked while the pointer is still down, because after the release a count of zero would
        // prove nothing.
        EXPECT_EQ(input.touchCount(), 0) << "the game sees no touch while the sheet shows";
        input.pointerUp({540.0f, 300.0f});
        engine.frame(1.0f / 60.0f);
        tapAt(engine, closer);
        EXPECT_FALSE(sheet.showing());
    }
    sheet.share({"text", ""});
    input.backKeyReleased();
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(sheet.showing());
    EXPECT_FALSE(input.backKeyUp()) << "the back key closed the sheet and went no further";
}

TEST(Pictures, WritesInOrderOnTheWorkerAndReportsFailuresWithTheirText)
{
    eng::Engine engine;
    auto& pictures = platform::Pictures::of(engine);
    auto folder = freshFolder("pictures-order");
    // The encoder appends to this list, so it is compared only after every write has been waited
    // for.
    std::vector<std::string> order;
    // Replaces the real encoder and creates no file; it only notes which picture came when.
    pictures.setEncoder([&order](const eng::RgbImage& image, const std::string& path, std::string*) {
        order.push_back(path + ":" + std::to_string(image.width));
        return true;
    });
    std::vector<std::shared_ptr<platform::PictureWrite>> writes;
    // All five go to the same path, so the width, 1 to 5, is what shows their order.
    for (int width = 1; width <= 5; ++width) {
        writes.push_back(
            pictures.writePng(std::make_shared<eng::RgbImage>(width, 1), (folder / "a").string()));
    }
    for (auto& write : writes) {
        write->wait();
        EXPECT_TRUE(write->succeeded());
    }
    std::string a = (folder / "a").string();
    EXPECT_EQ(order, (std::vector<std::string>{a + ":1", a + ":2", a + ":3", a + ":4", a + ":5"}));

    // A null picture is finished at once, with no wait(). The encoder set above still reports
    // success, so the failure does not come from it.
    auto missing = pictures.writePng(nullptr, a);
    EXPECT_TRUE(missing->done());
    EXPECT_FALSE(missing->succeeded());
    EXPECT_FALSE(missing->error().empty());
    pictures.setEncoder([](const eng::RgbImage&, const std::string&, std::string* error) {
        *error = "disk full";
        return false;
    });
    // The encoder's own text must arrive at the handle unchanged.
    auto refused = pictures.writePng(std::make_shared<eng::RgbImage>(2, 2), a);
    refused->wait();
    EXPECT_FALSE(refused->succeeded());
    EXPECT_EQ(refused->error(), "disk full");
}

TEST(Pictures, APreviewIsTheMeanOfEachBlock)
{
    eng::RgbImage image(4, 2);
    // Four RGB pixels, used for both rows. The 4 x 2 picture shrinks to 2 x 1, so each result is
    // the mean of a 2 x 2 block: red is (10 + 50) / 2 = 30 on the left and (0 + 40) / 2 = 20 on
    // the right.
    const std::uint8_t left[] = {10, 20, 30, 50, 60, 70, 0, 0, 0, 40, 100, 200};
    std::copy(std::begin(left), std::end(left), image.row(0));
    std::copy(std::begin(left), std::end(left), image.row(1));
    auto preview = platform::previewTexture(image, 2);
    ASSERT_EQ(preview->width(), 2);
    ASSERT_EQ(preview->height(), 1);
    // The preview has four channels where the source has three, so an alpha of 255 follows each
    // colour.
    const std::vector<std::uint8_t> expected = {30, 40, 50, 255, 20, 50, 100, 255};
    EXPECT_EQ(preview->pixels(), expected);
}
