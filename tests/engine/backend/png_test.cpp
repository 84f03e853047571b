/*
 * Saves a generated image through the blocking save, the asynchronous one and one with other
 * settings, then loads the files and wants the same size and bytes back. The second test drives
 * ways a save or load can fail and checks the result, the error text and that a refused empty
 * image leaves nothing behind. Both work in a scratch folder named after the process id, which
 * they remove once they reach their end.
 */
#include "engine/backend/png.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path scratchDir()
{
    auto dir = std::filesystem::temp_directory_path() / ("tovisna-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

std::shared_ptr<eng::RgbImage> pattern(int width, int height)
{
    auto image = std::make_shared<eng::RgbImage>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image->row(y) + x * 3;
            // The casts keep the low eight bits: at x=96, y=60 the sum is 732 and 220 is stored.
            p[0] = std::uint8_t(x * 7 + y);
            p[1] = std::uint8_t(y * 5);
            p[2] = std::uint8_t((x ^ y) * 3);
        }
    }
    return image;
}

} // namespace

TEST(Png, SavedFramesReadBackPixelForPixel)
{
    auto dir = scratchDir();
    auto image = pattern(97, 61); // odd sizes catch row-stride mistakes
    std::string error;
    ASSERT_TRUE(eng::savePng(*image, (dir / "sync.png").string(), &error)) << error;
    auto future = eng::savePngAsync(image, (dir / "async.png").string());
    // get() waits for the save to end, so the file is complete before the loop below loads it.
    ASSERT_TRUE(future.get());
    eng::PngSettings smaller{4, eng::PngSettings::Filter::Up};
    ASSERT_TRUE(eng::savePng(*image, (dir / "smaller.png").string(), &error, smaller)) << error;
    for (const char* name : {"sync.png", "async.png", "smaller.png"}) {
        auto back = eng::loadPng((dir / name).string(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->width, 97);
        EXPECT_EQ(back->height, 61);
        EXPECT_EQ(back->pixels, image->pixels) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / (std::string(name) + ".part")));
    }
    std::filesystem::remove_all(dir);
}

TEST(Png, FailuresReportATextAndLeaveNoFile)
{
    auto dir = scratchDir();
    std::string error;
    EXPECT_FALSE(eng::savePng(*pattern(4, 4), (dir / "missing" / "x.png").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(eng::savePng(eng::RgbImage{}, (dir / "empty.png").string(), &error));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    EXPECT_FALSE(eng::savePngAsync(nullptr, (dir / "null.png").string()).get());
    EXPECT_EQ(eng::loadPng((dir / "nothing.png").string()), nullptr);
    std::filesystem::remove_all(dir);
}
