#include "engine/backend/svg_art.h"
#include "engine/backend/svg_raster_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <string>

TEST(SvgArt, MetricsComeFromTheViewBox)
{
    struct Case {
        const char* text;
        glm::vec2 size;
        glm::vec2 pivot;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="216" height="211" viewBox="-108 -734 216 211"><g/></svg>)",
         {2.16f, 2.11f},
         {0.5f, 734.0f / 211.0f}},
        {R"(<?xml version="1.0"?><svg viewBox='0,0 50,200'><rect/></svg>)", {0.5f, 2.0f}, {0.0f, 0.0f}},
        {R"(<svg width="300px" height="100px"></svg>)", {3.0f, 1.0f}, {0.0f, 0.0f}},
        {"<svg\n  viewBox=\"-50 -100 100 100\"\n>", {1.0f, 1.0f}, {0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        auto art = eng::parseSvgArt(c.text);
        ASSERT_TRUE(art) << c.text;
        EXPECT_NEAR(art->metrics.sizeUnits.x, c.size.x, 1e-5f) << c.text;
        EXPECT_NEAR(art->metrics.sizeUnits.y, c.size.y, 1e-5f) << c.text;
        EXPECT_NEAR(art->metrics.pivot.x, c.pivot.x, 1e-5f) << c.text;
        EXPECT_NEAR(art->metrics.pivot.y, c.pivot.y, 1e-5f) << c.text;
    }
    for (const char* broken : {"", "<html></html>", "<svg viewBox=\"0 0 0 10\"></svg>",
                               "<svgx viewBox=\"0 0 1 1\">", "<svg width=\"10\"></svg>"}) {
        EXPECT_FALSE(eng::parseSvgArt(broken)) << broken;
    }
}

TEST(SvgArt, RasterisesAtExactlyTheAskedSizeEvenStretched)
{
    auto art = eng::parseSvgArt(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
                                R"(preserveAspectRatio="xMidYMid" viewBox="-5 -5 10 10">)"
                                R"(<rect x="-5" y="-5" width="10" height="10" fill="#00ff00"/></svg>)");
    ASSERT_TRUE(art);
    std::string text = art->sizedText(64, 16);
    std::string root = text.substr(0, text.find('>'));
    EXPECT_EQ(root.find("width=\"10\""), std::string::npos) << root;
    EXPECT_EQ(root.find("xMidYMid"), std::string::npos) << root;
    EXPECT_NE(root.find("width=\"64\" height=\"16\""), std::string::npos) << root;
    SDL_Surface* surface = eng::rasteriseSvg(text, 64, 16);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 64);
    EXPECT_EQ(surface->h, 16);
    // Stretched, the square fills the whole surface: a corner pixel is green, not transparent.
    Uint8 r, g, b, a;
    SDL_LockSurface(surface);
    Uint32 corner = *static_cast<Uint32*>(surface->pixels);
    SDL_GetRGBA(corner, surface->format, &r, &g, &b, &a);
    SDL_UnlockSurface(surface);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(a, 255);
    SDL_FreeSurface(surface);
}

TEST(SvgRasterCache, KeepsItsBudgetByDroppingTheLeastRecentlyDrawn)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // Room for two 100x100 rasters.
        eng::SvgRasterCache cache(renderer,
                                  {std::string(TOVISNA_SOURCE_DIR) + "/tests/engine/render/fixtures",
                                   2 * 100 * 100 * 4, 0, [](const std::string&) {}});
        auto drawFrame = [&](std::initializer_list<const char*> ids) {
            cache.beginFrame();
            for (const char* id : ids) {
                EXPECT_TRUE(cache.lookup(id, 100, 100).exact) << id;
            }
        };
        drawFrame({"marker", "bar"});
        drawFrame({"flower"});
        EXPECT_EQ(cache.textureCount(), 3u) << "textures drawn in the last frame are never dropped";
        drawFrame({"flower", "bar"});
        drawFrame({"flower", "bar"});
        EXPECT_EQ(cache.textureCount(), 2u);
        EXPECT_LE(cache.bytes(), 2u * 100 * 100 * 4);
        std::size_t rasterised = cache.rasterised();
        drawFrame({"bar"});
        EXPECT_EQ(cache.rasterised(), rasterised) << "bar was kept";
        drawFrame({"marker"});
        EXPECT_EQ(cache.rasterised(), rasterised + 1) << "marker was dropped and had to be rasterised again";
        EXPECT_EQ(cache.art("missing"), nullptr);
        EXPECT_EQ(cache.lookup("missing", 10, 10).texture, nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
