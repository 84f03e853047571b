/*
 * Exercises two helpers that get a scene's art ready early: the raster cache's prepare(), which
 * makes a size before it is drawn, and the plans, which note the pieces and sizes of a scene in a
 * text file for a later run. The cache tests step through frames with beginFrame() and then ask
 * what was made, drawn or missing. The plan tests that use a folder fill it through one object or
 * by hand and read it through another, so what comes back has passed through the files.
 */
#include "backend_fixtures.h"
#include "engine/backend/scene_art_plans.h"
#include "engine/backend/svg_raster_cache.h"

#include <SDL2/SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

eng::SvgRasterCache::Options cacheOptions(int workers)
{
    eng::SvgRasterCache::Options options{kFixtures, 256u << 20, workers, [](const std::string&) {}};
    options.previews = false;
    options.idleFrames = 3;
    return options;
}

bool drawn(const std::vector<eng::SvgRasterCache::DrawnSize>& sizes, const std::string& id, int width, int height)
{
    for (const auto& size : sizes) {
        if (size.id == id && size.width == width && size.height == height) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(SceneArt, PreparedArtIsMadeAheadWithoutHoldingAFrameAndKeptUntilDrawn)
{
    // Declared before the cache and so destroyed after it, since the cache works with this
    // renderer.
    SoftwareTarget target;
    eng::SvgRasterCache cache(target.renderer, cacheOptions(1));
    cache.beginFrame();
    cache.prepare("flower", 120, 80);
    EXPECT_FALSE(cache.frameIncomplete()) << "nothing drawn this frame is missing";
    // Brings the worker's raster in before the frames below; the exact lookup further down counts
    // on it.
    cache.finishPending();
    // Long past the idle limit, still asked for ahead of its scene: kept, never made twice.
    for (int frame = 0; frame < 10; ++frame) {
        cache.beginFrame();
        cache.prepare("flower", 120, 80);
    }
    EXPECT_TRUE(cache.drawnThisFrame().empty()) << "prepared is not drawn";
    cache.beginFrame();
    auto found = cache.lookup("flower", 120, 80);
    EXPECT_TRUE(found.exact && found.texture != nullptr) << "the scene's first frame draws it sharp";
    EXPECT_FALSE(cache.frameIncomplete());
    EXPECT_EQ(cache.rasterised(), 1u);
    EXPECT_TRUE(drawn(cache.drawnThisFrame(), "flower", 120, 80));
    cache.beginFrame();
    EXPECT_TRUE(cache.drawnThisFrame().empty());
}

TEST(SceneArt, WithoutWorkersNothingIsPreparedAhead)
{
    SoftwareTarget target;
    eng::SvgRasterCache cache(target.renderer, cacheOptions(0));
    cache.beginFrame();
    cache.prepare("flower", 120, 80);
    EXPECT_EQ(cache.rasterised(), 0u) << "it would be made on the spot, in the frame it was to spare";
}

TEST(SceneArt, PlansAreReadBackByALaterRunAndUnusableLinesAreSkipped)
{
    ScratchDir dir;
    {
        eng::SceneArtPlans plans(dir.path);
        EXPECT_EQ(plans.find(2), nullptr);
        plans.note(2, {{"bg/2", 1080.0f, 3840.0f}, {"ui/level_button", 259.5f, 259.5f}, {"../../etc/x", 5, 5}});
    }
    // The first object is gone by now, so this one can know the plan only from the folder.
    eng::SceneArtPlans later(dir.path);
    const auto* plan = later.find(2);
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->size(), 2u) << "an id that climbs out of the art folder is never noted";
    EXPECT_EQ((*plan)[0].id, "bg/2");
    EXPECT_FLOAT_EQ((*plan)[1].width, 259.5f);
    EXPECT_EQ(later.find(3), nullptr);

    // A file changed by hand or damaged: only the lines that read as safe pieces count.
    {
        std::ofstream out(dir.path / "scene-5.txt");
        // Two of the nine lines survive, the first and the last, whose extra word is ignored. The
        // rest fail on a climbing, absolute, empty or hidden path part, a zero width, a missing
        // height or a width of 1e9.
        out << "girl/head 560 550\n"
               "../../../etc/passwd 10 10\n"
               "/absolute/path 10 10\n"
               "a//b 10 10\n"
               "girl/.hidden 10 10\n"
               "girl/body 0 738\n"
               "girl/body 638\n"
               "girl/body 1e9 1\n"
               "girl/leg/left 166 939 extra\n";
    }
    // The file was written after `later` was made and is still found, so find() reads a scene's
    // file on demand.
    const auto* damaged = later.find(5);
    ASSERT_NE(damaged, nullptr);
    ASSERT_EQ(damaged->size(), 2u);
    EXPECT_EQ((*damaged)[0].id, "girl/head");
    EXPECT_EQ((*damaged)[1].id, "girl/leg/left");
}

TEST(SceneArt, ShippedPlansServeUntilThisRunsCacheHasItsOwn)
{
    ScratchDir dir;
    fs::create_directories(dir.path / "shipped");
    for (int scene : {4, 6}) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the plans are read.
        std::ofstream(dir.path / "shipped" / ("scene-" + std::to_string(scene) + ".txt")) << "shipped/art 10 10\n";
    }
    eng::SceneArtPlans(dir.path / "cache").note(6, {{"noted/art", 20.0f, 20.0f}});
    eng::SceneArtPlans plans(dir.path / "cache", dir.path / "shipped");
    ASSERT_NE(plans.find(4), nullptr);
    EXPECT_EQ(plans.find(4)->front().id, "shipped/art") << "an empty cache";
    ASSERT_NE(plans.find(6), nullptr);
    EXPECT_EQ(plans.find(6)->front().id, "noted/art") << "what this machine noted comes first";

    eng::SceneArtPlans inMemory;
    inMemory.note(4, {{"girl/head", 560.0f, 550.0f}});
    ASSERT_NE(inMemory.find(4), nullptr);
    EXPECT_EQ(inMemory.find(4)->size(), 1u);
}
