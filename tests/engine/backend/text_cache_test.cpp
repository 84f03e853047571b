#include "backend_fixtures.h"
#include "engine/backend/text_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// Draws one line of text at `size` in a frame of its own.
void frameAt(eng::TextCache& text, float size)
{
    text.beginFrame();
    eng::TextStyle style;
    style.fontSize = size;
    style.wrap = false;
    text.draw("Tovisna", style, eng::ScreenRect{0.0f, 0.0f, 1000.0f, 400.0f}, eng::Color::white(), 1.0f);
}

} // namespace

TEST(TextCache, TextGrowingInIsRenderedAtLadderStepsAndAtItsOwnSizeOnceItRests)
{
    SoftwareTarget target(1080, 600);
    eng::TextCache text(target.renderer);
    if (!text.available()) {
        GTEST_SKIP() << "no font installed";
    }
    frameAt(text, 30.0f);
    EXPECT_EQ(text.linesRendered(), 1u) << "first shown at its own size";
    // A title growing from 30 px to 150 px over 48 frames: a new size nearly every frame.
    for (int frame = 1; frame <= 48; ++frame) {
        frameAt(text, 30.0f + 120.0f * float(frame) / 48.0f);
    }
    std::size_t growing = text.linesRendered() - 1;
    EXPECT_LE(growing, 16u) << "about one render for each 12% it grew, not one a frame";
    EXPECT_GE(growing, 10u);
    // At rest it gets its own size after a few frames, and nothing more after that.
    for (int frame = 0; frame < 10; ++frame) {
        frameAt(text, 150.0f);
    }
    std::size_t rested = text.linesRendered();
    EXPECT_EQ(rested - 1 - growing, 1u);

    // Two lines of the same words at two sizes, drawn every frame, are both at rest.
    for (int frame = 0; frame < 6; ++frame) {
        text.beginFrame();
        eng::TextStyle style;
        style.wrap = false;
        for (float size : {150.0f, 64.0f}) {
            style.fontSize = size;
            text.draw("Tovisna", style, eng::ScreenRect{0.0f, 0.0f, 1000.0f, 400.0f}, eng::Color::white(), 1.0f);
        }
    }
    EXPECT_EQ(text.linesRendered(), rested + 1) << "only the new 64 px size, rendered once";
}

TEST(TextCache, KeepsLinesWhileDrawnAndLetsAGoneScenesLinesGoUnderTheBudget)
{
    SoftwareTarget target(1080, 600);
    eng::TextCache text(target.renderer);
    if (!text.available()) {
        GTEST_SKIP() << "no font installed";
    }
    const eng::TextStyle style{32.0f};
    const eng::ScreenRect box{0.0f, 0.0f, 400.0f, 100.0f};
    auto frame = [&](bool drawOld) {
        text.beginFrame();
        text.draw("Play on", style, box, eng::Color::white(), 1.0f);
        if (drawOld) {
            text.draw("Back to the map", style, box, eng::Color::white(), 1.0f);
        }
    };
    frame(true);
    const std::size_t both = text.bytes();
    for (int i = 0; i < 100; ++i) {
        frame(true);
    }
    EXPECT_EQ(text.bytes(), both) << "lines drawn every frame are kept, not made again";
    for (int i = 0; i < 140; ++i) {
        frame(false);
    }
    EXPECT_LT(text.bytes(), both) << "a line not drawn for two seconds goes";
    EXPECT_GT(text.bytes(), 0u) << "the line still drawn stays";
}
