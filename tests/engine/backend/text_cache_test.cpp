#include "engine/backend/text_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

TEST(TextCache, KeepsLinesWhileDrawnAndLetsAGoneScenesLinesGoUnderTheBudget)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        eng::TextCache text(renderer);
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
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
