/*
 * Follows art from SVG text to the texture that is drawn. The first tests parse a root tag into
 * size and pivot and rasterise it at an asked size and pixel format; the cache tests go frame by
 * frame, with beginFrame() opening a frame, lookup() asking for a size and finishPending()
 * bringing in what is still being made. Counters for rasters made, rasters read from disk,
 * textures and bytes tell which way a piece came. Disk tests make one cache after another over the
 * same folder to stand for later runs.
 */
#include "backend_fixtures.h"
#include "engine/backend/svg_art.h"
#include "engine/backend/svg_raster_cache.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// A hundred viewBox units make one unit of size, and the pivot is where the viewBox's own origin
// falls, as a share of its size: a minimum of -108 over a width of 216 gives 0.5, and 734/211 lies
// below the art at about 3.48. Without a viewBox, width and height serve and the pivot is zero.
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
    // In order: no text, another root, a width of zero, a tag name that only begins with svg, and
    // a root that lacks a height.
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
    // Only the root tag is searched, because the rect inside keeps its own width="10" and would be
    // found in the whole text.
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
    // With the aspect kept, the square would be 16x16 in the middle, from column 24 to 39, and
    // this first pixel would stay clear.
    Uint32 corner = *static_cast<Uint32*>(surface->pixels);
    SDL_GetRGBA(corner, surface->format, &r, &g, &b, &a);
    SDL_UnlockSurface(surface);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(a, 255);
    SDL_FreeSurface(surface);
}

TEST(SvgArt, ConvertedRastersHoldTheSamePixelsAsSdlsConversion)
{
    // Red and blue trade places in place for the renderer's usual format; other formats go through SDL.
    auto art = eng::parseSvgArt(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                R"(<rect width="10" height="10" fill="#2080c0" opacity="0.6"/>)"
                                R"(<circle cx="5" cy="5" r="3" fill="#f04010"/></svg>)");
    ASSERT_TRUE(art);
    SDL_Surface* plain = eng::rasteriseSvg(art->sizedText(37, 23), 37, 23);
    ASSERT_NE(plain, nullptr);
    for (Uint32 format : {Uint32(SDL_PIXELFORMAT_ARGB8888), Uint32(SDL_PIXELFORMAT_ABGR8888),
                          Uint32(SDL_PIXELFORMAT_RGBA8888), Uint32(SDL_PIXELFORMAT_BGRA8888)}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(plain, format, 0);
        SDL_Surface* made = eng::rasteriseSvg(art->sizedText(37, 23), 37, 23, format);
        ASSERT_TRUE(expected && made);
        EXPECT_EQ(made->format->format, format);
        for (int y = 0; y < 23; ++y) {
            ASSERT_EQ(std::memcmp(static_cast<char*>(made->pixels) + y * made->pitch,
                                  static_cast<char*>(expected->pixels) + y * expected->pitch, 37 * 4),
                      0)
                << "row " << y;
        }
        SDL_FreeSurface(expected);
        SDL_FreeSurface(made);
    }
    SDL_FreeSurface(plain);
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
        // With no workers a missing raster is made within lookup(), so each piece is exact in the
        // frame that first asks for it.
        auto drawFrame = [&](std::initializer_list<const char*> ids) {
            cache.beginFrame();
            for (const char* id : ids) {
                EXPECT_TRUE(cache.lookup(id, 100, 100).exact) << id;
            }
        };
        drawFrame({"marker", "bar"});
        // Three rasters take 120000 bytes against a budget of 80000, yet marker and bar were drawn
        // one frame ago and stay.
        drawFrame({"flower"});
        EXPECT_EQ(cache.textureCount(), 3u) << "textures drawn in the last frame are never dropped";
        // Marker has now gone undrawn the longest; dropping it brings the total back to 80000
        // bytes.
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

namespace {

namespace fs = std::filesystem;

// A cache over the fixtures that keeps its rasters in `folder` and records its warnings.
struct DiskBackedCache {
    // Stands before `cache` so that it is built first and destroyed last: the callback writes here
    // whenever the cache warns, even from its constructor. The callback also keeps `this`, so the
    // object must not be copied or moved.
    std::vector<std::string> warnings;
    eng::SvgRasterCache cache;
    DiskBackedCache(SDL_Renderer* renderer, const fs::path& folder, int workers = 0)
        : cache(renderer, [&] {
              eng::SvgRasterCache::Options options{kFixtures, 256u << 20, workers,
                                                   [this](const std::string& w) { warnings.push_back(w); }};
              options.diskCacheDir = folder.string();
              return options;
          }())
    {
    }
    // Draws one piece in one frame and tells whether it came out at the exact size. With workers
    // the first lookup may only ask for the raster; finishPending() brings it in and the second
    // lookup finds it.
    bool draw(const char* id, int width, int height)
    {
        cache.beginFrame();
        auto found = cache.lookup(id, width, height);
        cache.finishPending();
        return cache.lookup(id, width, height).exact || found.exact;
    }
};

// The order of a directory listing is unspecified, so callers that take the first entry rely on
// there being just one.
std::vector<fs::path> entriesIn(const fs::path& folder)
{
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    return entries;
}

// Binary mode keeps the bytes as they are, which the content hash below depends on; a file that
// cannot be opened gives an empty string.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(SvgRasterCache, ASecondRunDrawsFromTheRastersTheFirstKeptOnDisk)
{
    ScratchDir dir;
    SoftwareTarget target;
    fs::path entry;
    {
        DiskBackedCache first(target.renderer, dir.path);
        EXPECT_TRUE(first.draw("marker", 120, 80));
        EXPECT_EQ(first.cache.rasterised(), 1u);
        EXPECT_EQ(first.cache.readFromDisk(), 0u);
        auto entries = entriesIn(dir.path);
        ASSERT_EQ(entries.size(), 1u) << "one whole entry, no temporary file left";
        entry = entries[0];
        EXPECT_NE(entry.filename().string().find("-120x80.raster"), std::string::npos) << entry;
    }
    // Each pass is a fresh cache with its own counters, so one read and no raster means the piece
    // came from the first run's entry, with workers or without.
    for (int workers : {0, 2}) {
        DiskBackedCache second(target.renderer, dir.path, workers);
        EXPECT_TRUE(second.draw("marker", 120, 80));
        EXPECT_EQ(second.cache.readFromDisk(), 1u) << workers << " workers";
        EXPECT_EQ(second.cache.rasterised(), 0u);
        EXPECT_TRUE(second.warnings.empty());
    }
    // The entry holds exactly what rasterising gives.
    auto art = eng::parseSvgArt(bytesOf(kFixtures + "/marker.svg"));
    ASSERT_TRUE(art);
    SDL_Surface* made = eng::rasteriseSvg(art->sizedText(120, 80), 120, 80, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(made, nullptr);
    eng::RasterStore store(dir.path);
    // An entry is asked for by the hash of the SVG's bytes, the size and the pixel format, so
    // edited art asks for another entry. The surface handed back is freed by the caller.
    auto read =
        store.read(eng::contentHashOf(bytesOf(kFixtures + "/marker.svg")), 120, 80, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(read.surface, nullptr) << read.problem;
    for (int y = 0; y < 80; ++y) {
        ASSERT_EQ(std::memcmp(static_cast<char*>(made->pixels) + y * made->pitch,
                              static_cast<char*>(read.surface->pixels) + y * read.surface->pitch, 120 * 4),
                  0)
            << "row " << y;
    }
    SDL_FreeSurface(made);
    SDL_FreeSurface(read.surface);
}

TEST(SvgRasterCache, ATextureHoldsExactlyItsRasterHoweverItWasMade)
{
    // Large pieces go into their textures from the entry just written, small ones from their surface,
    // pieces of an earlier run from the store; without a store every piece from its surface.
    constexpr int size = 300; // over a quarter megabyte
    auto art = eng::parseSvgArt(bytesOf(kFixtures + "/flower.svg"));
    ASSERT_TRUE(art);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    ScratchDir dir;
    // A side of 300 makes 300*300*4 = 360000 bytes, a large piece; a side of 40 makes 6400, a
    // small one.
    for (int side : {size, 40}) {
        SDL_Surface* expected =
            eng::rasteriseSvg(art->sizedText(side, side), side, side, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(expected, nullptr);
        for (bool stored : {true, false}) {
            // The two passes share the folder: with a store, the first writes the entry and the
            // second finds it, so a fresh raster and one from disk are both tried.
            for (int workers : {0, 2}) {
                SCOPED_TRACE(std::to_string(side) + (stored ? " with a store, " : " without one, ") +
                             std::to_string(workers) + " workers");
                DiskBackedCache cache(renderer, stored ? dir.path : fs::path(), workers);
                ASSERT_TRUE(cache.draw("flower", side, side));
                // Cleared so that nothing left by the pass before can match.
                SDL_FillRect(target, nullptr, 0);
                SDL_Texture* texture = cache.cache.lookup("flower", side, side).texture;
                // Without blending the texture's four channels are copied as they are, alpha too;
                // blending would mix them with the target.
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_Rect area{0, 0, side, side};
                SDL_RenderCopy(renderer, texture, nullptr, &area);
                SDL_RenderFlush(renderer);
                for (int y = 0; y < side; ++y) {
                    ASSERT_EQ(std::memcmp(static_cast<char*>(target->pixels) + y * target->pitch,
                                          static_cast<char*>(expected->pixels) + y * expected->pitch,
                                          side * 4),
                              0)
                        << "row " << y;
                }
                EXPECT_TRUE(cache.warnings.empty());
            }
        }
        SDL_FreeSurface(expected);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(SvgRasterCache, ADamagedOrStaleEntryIsMadeAgainWithALogLine)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* logged;
    };
    // Gives back a function that overwrites one byte in place; opening for both reading and
    // writing keeps the rest of the file. The value has to differ from the byte already there, or
    // nothing is spoiled.
    auto patch = [](std::size_t offset, char value) {
        return [offset, value](const fs::path& file) {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(std::streamoff(offset));
            bytes.put(value);
        };
    };
    // A broken length, pixel or first byte is logged as damage, a changed byte 4 or 8 as a stale
    // entry. The pixel patch goes to byte 48 + 2000 + 1 = 2049, well within an entry for 90x90
    // pixels, which take 32400 bytes.
    const Case cases[] = {
        {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); },
         "is damaged"},
        {"empty", [](const fs::path& file) { fs::resize_file(file, 0); }, "is damaged"},
        {"a pixel changed", patch(48 + 4 * 500 + 1, '\x5a'), "is damaged"},
        {"not an entry", patch(0, 'X'), "is damaged"},
        {"an older format", patch(4, '\x7f'), "is stale"},
        {"another rasteriser", patch(8, '\x7f'), "is stale"},
    };
    SoftwareTarget target;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        {
            DiskBackedCache first(target.renderer, dir.path);
            ASSERT_TRUE(first.draw("flower", 90, 90));
        }
        const fs::path entry = entriesIn(dir.path).at(0);
        c.spoil(entry);
        {
            DiskBackedCache second(target.renderer, dir.path);
            EXPECT_TRUE(second.draw("flower", 90, 90));
            EXPECT_EQ(second.cache.rasterised(), 1u);
            ASSERT_EQ(second.warnings.size(), 1u);
            EXPECT_NE(second.warnings[0].find(c.logged), std::string::npos) << second.warnings[0];
            EXPECT_NE(second.warnings[0].find(entry.string()), std::string::npos) << second.warnings[0];
        }
        // The second run can only show that the raster was remade; this one shows that it was also
        // written back.
        DiskBackedCache third(target.renderer, dir.path);
        EXPECT_TRUE(third.draw("flower", 90, 90));
        EXPECT_EQ(third.cache.readFromDisk(), 1u) << "the entry was made again";
        EXPECT_TRUE(third.warnings.empty());
    }
}

TEST(SvgRasterCache, DrawsWithoutTheDiskWhenItsFolderCannotBeMade)
{
    ScratchDir dir;
    fs::create_directories(dir.path);
    // A plain file stands where a folder is needed, so the path below it cannot be created.
    std::ofstream(dir.path / "a file") << "in the way";
    SoftwareTarget target;
    DiskBackedCache cache(target.renderer, dir.path / "a file" / "raster");
    EXPECT_TRUE(cache.draw("marker", 50, 50));
    EXPECT_TRUE(cache.draw("bar", 50, 50));
    ASSERT_EQ(cache.warnings.size(), 1u) << "said once";
    EXPECT_NE(cache.warnings[0].find("Art cache off for this run"), std::string::npos) << cache.warnings[0];
    EXPECT_EQ(cache.cache.rasterised(), 2u);
}

TEST(SvgRasterCache, ReleasesArtNoLongerDrawnAndSizesAnAnimationHasPassed)
{
    SoftwareTarget target;
    eng::SvgRasterCache::Options options{kFixtures, 256u << 20, 0, [](const std::string&) {}};
    options.idleFrames = 30;
    eng::SvgRasterCache cache(target.renderer, options);
    auto frame = [&](std::initializer_list<std::pair<const char*, int>> draws) {
        cache.beginFrame();
        for (auto [id, size] : draws) {
            cache.lookup(id, size, size);
        }
    };
    // A piece growing through an entrance: each size held long enough to be made, then left behind.
    for (int size = 40; size <= 60; size += 5) {
        // Sizes 40, 45, 50, 55 and 60 get four frames each, twenty in all, which is still under
        // the idle limit of 30.
        for (int i = 0; i < 4; ++i) {
            frame({{"flower", size}, {"bar", 30}});
        }
    }
    EXPECT_GE(cache.rasterised(), 5u) << "sizes that hold are rasterised";
    // Forty frames take size 55, last drawn just before 60 came, past the limit of 30, along with
    // the older sizes.
    for (int i = 0; i < 40; ++i) {
        frame({{"flower", 60}, {"bar", 30}});
    }
    EXPECT_EQ(cache.textureCount(), 2u) << "only the sizes still drawn are kept";
    // The scene changes: what is not drawn any more goes once it has been idle for a while.
    for (int i = 0; i < 64; ++i) {
        frame({{"marker", 30}});
    }
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.bytes(), 30u * 30 * 4);
}

TEST(SvgRasterCache, OverBudgetASizeThatStoodInGoesOnceItsSuccessorIsIn)
{
    // A layer two pixels taller for an idle motion (one pixel off is drawn from the size there is): the
    // size before draws for it while its raster is made, then goes before the waiting frame is drawn
    // again, not a frame or two later beside it.
    for (int workers : {0, 1}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        SoftwareTarget target;
        // A budget of one byte is exceeded by any raster, so only the rules on what may be dropped
        // decide which textures stay.
        eng::SvgRasterCache::Options options{kFixtures, 1, workers, [](const std::string&) {}};
        options.previews = false;
        eng::SvgRasterCache cache(target.renderer, options);
        // Returns the lookup from before finishPending(), which is what the frame itself had to
        // draw.
        auto frame = [&](int height) {
            cache.beginFrame();
            auto found = cache.lookup("flower", 60, height);
            cache.finishPending();
            return found;
        };
        for (int i = 0; i < 3; ++i) {
            frame(60);
        }
        // The first three frames at 62 draw the 60 high raster; the fourth has the new one made,
        // which leaves one texture of 60*62*4 = 14880 bytes.
        for (int i = 0; i < 3; ++i) {
            auto found = frame(62);
            EXPECT_FALSE(found.exact) << "drawn from the size before while the new one has not held";
            EXPECT_NE(found.texture, nullptr);
        }
        frame(62);
        EXPECT_EQ(cache.textureCount(), 1u);
        EXPECT_EQ(cache.bytes(), 60u * 62 * 4);
        EXPECT_TRUE(cache.lookup("flower", 60, 62).exact);
        // Back to the size before: it is made again and drawn at its own size.
        for (int i = 0; i < 4; ++i) {
            frame(60);
        }
        EXPECT_TRUE(cache.lookup("flower", 60, 60).exact);
        // A pixel off, the size there is draws for good: it stays while a far size of the art is made.
        for (int i = 0; i < 4; ++i) {
            // 61x61 is within a pixel of the 60x60 raster and draws from it, so that raster counts
            // as drawn in each frame and stays beside the 100x100 one, over budget or not.
            cache.beginFrame();
            cache.lookup("flower", 61, 61);
            cache.lookup("flower", 100, 100);
            cache.finishPending();
        }
        EXPECT_TRUE(cache.lookup("flower", 100, 100).exact);
        EXPECT_EQ(cache.textureCount(), 2u);
    }
}

TEST(SvgRasterCache, AFinishedRasterGoesInOverSeveralFramesAndShowsOnlyWhenWhole)
{
    SoftwareTarget target;
    eng::SvgRasterCache::Options options{kFixtures, 256u << 20, 1, [](const std::string&) {}};
    options.previews = false;
    options.uploadPixelsPerFrame = 200 * 50; // a quarter of the raster a frame
    eng::SvgRasterCache cache(target.renderer, options);
    cache.beginFrame();
    EXPECT_EQ(cache.lookup("flower", 200, 200).texture, nullptr);
    // Time for the worker to finish a raster of a few milliseconds; what it finished waits for frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int frames = 0;
    // The limit of ten keeps a raster that does not arrive from hanging the test; the count below
    // then fails.
    while (frames < 10) {
        cache.beginFrame();
        ++frames;
        auto found = cache.lookup("flower", 200, 200);
        if (found.texture != nullptr) {
            EXPECT_TRUE(found.exact);
            break;
        }
        EXPECT_TRUE(cache.frameIncomplete()) << "frame " << frames;
    }
    // The raster has 200*200 = 40000 pixels and a frame takes 10000. The count is four only when
    // the worker has ended within the sleep above.
    EXPECT_EQ(frames, 4) << "four bands of 50 rows, then it shows";
    EXPECT_EQ(cache.rasterised(), 1u);
}

TEST(SvgRasterCache, OpaqueRastersAreToldApart)
{
    auto rasterOf = [](const char* id, int size) {
        auto art = eng::parseSvgArt(bytesOf(kFixtures + "/" + id + ".svg"));
        return eng::rasteriseSvg(art->sizedText(size, size), size, size, SDL_PIXELFORMAT_ARGB8888);
    };
    SDL_Surface* marker = rasterOf("marker", 64);
    SDL_Surface* flower = rasterOf("flower", 64);
    ASSERT_TRUE(marker && flower);
    EXPECT_TRUE(eng::isOpaque(marker)) << "a square filled edge to edge";
    EXPECT_FALSE(eng::isOpaque(flower)) << "a shape with transparent corners";
    // Clears the top alpha bit of the last pixel, 255 to 127; at the very end it is missed by a
    // check that stops early. The index assumes rows of exactly 64 pixels.
    static_cast<Uint32*>(marker->pixels)[64 * 63 + 63] &= 0x7fffffff;
    EXPECT_FALSE(eng::isOpaque(marker)) << "one translucent pixel is enough";
    SDL_FreeSurface(marker);
    SDL_FreeSurface(flower);
}
