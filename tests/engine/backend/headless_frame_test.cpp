/*
 * Renders whole frames without a window and judges them by their pixels. HeadlessWorld joins a
 * backend, an engine and a white-backed camera; a test adds sprites or a drawing pass, calls
 * frame() and examines the captured image with pixelIs and inkBounds. Later tests also read the
 * painter's count of rasterised art, to tell whether a picture came from a raster already held or
 * from a new one. Most positions follow from a 1080 by 1920 screen with the world's origin at
 * (540, 960) and 192 pixels to a unit.
 */
#include "engine/backend/backend.h"
#include "engine/backend/sdl_painter.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kFixtures = std::string(TOVISNA_SOURCE_DIR) + "/tests/engine/render/fixtures";

// A headless backend drawing one engine's frames, with a main camera on a plain background.
struct HeadlessWorld {
    // Declared before the engine, so it is destroyed after it: the engine never outlives the
    // backend it is attached to.
    std::unique_ptr<eng::Backend> backend;
    eng::Engine engine;
    eng::Camera* camera = nullptr;

    // By default there are no workers, so art is rasterised on the spot, and the 16 MiB budget is
    // large for these small fixtures. Tests about workers, covered art or the cache change just
    // the argument they need.
    explicit HeadlessWorld(int rasterWorkers = 0, bool completeFrames = true,
                           std::size_t rasterBudgetBytes = 16u << 20)
    {
        eng::Backend::Options options;
        options.artDir = kFixtures;
        options.rasterWorkers = rasterWorkers;
        options.completeFrames = completeFrames;
        options.rasterBudgetBytes = rasterBudgetBytes;
        backend = eng::Backend::createHeadless(options);
        backend->attach(engine);
        eng::Engine::BuildScope scope(engine);
        auto& object = engine.create("Main Camera");
        object.setTag("MainCamera");
        camera = &object.add<eng::Camera>();
        // White is what inkBounds takes for empty, so another background would turn the whole
        // screen into ink.
        camera->background = {1.0f, 1.0f, 1.0f, 1.0f};
    }

    // The position is where the sprite's pivot goes, not its centre. The renderer is returned so a
    // test can still change tint, scale or order before the first frame.
    eng::SpriteRenderer& sprite(const std::string& id, glm::vec3 position)
    {
        eng::Engine::BuildScope scope(engine);
        auto& renderer = engine.create(id).add<eng::SpriteRenderer>();
        renderer.sprite = eng::spriteAsset(id);
        renderer.gameObject().setPosition(position);
        return renderer;
    }

    // Drawing happens inside the engine's frame, so the capture after it shows the frame just run.
    // The image can be null, which is why tests assert it before reading pixels.
    std::shared_ptr<eng::RgbImage> frame()
    {
        engine.frame(kFrame);
        return backend->captureScreen();
    }
};

const glm::u8vec3 kWhite{255, 255, 255};
const glm::u8vec3 kRed{255, 0, 0};
const glm::u8vec3 kBlue{0, 0, 255};
const glm::u8vec3 kGreen{0, 192, 0};

::testing::AssertionResult pixelIs(const eng::RgbImage& image, int x, int y, glm::u8vec3 expected,
                                   int tolerance = 3)
{
    glm::u8vec3 got = image.at(x, y);
    for (int c = 0; c < 3; ++c) {
        // Each channel is compared on its own, so a pixel may be off by the tolerance in all three
        // and still pass.
        if (std::abs(int(got[c]) - int(expected[c])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel " << x << "," << y << " is " << int(got.x) << "," << int(got.y) << ","
                   << int(got.z) << ", expected " << int(expected.x) << "," << int(expected.y) << ","
                   << int(expected.z);
        }
    }
    return ::testing::AssertionSuccess();
}

// The bounding box of pixels that differ from white.
eng::ScreenRect inkBounds(const eng::RgbImage& image)
{
    // Starts inside out, so the first ink pixel sets all four edges. If there is none, right stays
    // at -1 and an empty rectangle is returned.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            glm::u8vec3 p = image.at(x, y);
            // Only pixels with a channel under 200 count, which leaves out the faintest edge
            // pixels: (230, 230, 230) is ignored, pink (255, 127, 127) is ink.
            if (p.x < 200 || p.y < 200 || p.z < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    // Both edges are inside the box, hence the + 1: columns 636 to 827 are 192 pixels wide.
    return {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

} // namespace

TEST(HeadlessFrame, SpriteAppearsWhereTheCameraMapsItAtItsArtSize)
{
    HeadlessWorld world;
    // marker.svg: one unit square, pivot at its bottom centre, blue top-left quarter.
    world.sprite("marker", {1.0f, -2.0f, 0.0f});
    auto image = world.frame();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);
    // Pivot at (540 + 192, 960 + 384): the square spans x 636..827 and y 1152..1343.
    eng::ScreenRect bounds = inkBounds(*image);
    EXPECT_EQ(bounds.x, 636);
    EXPECT_EQ(bounds.y, 1152);
    EXPECT_EQ(bounds.width, 192);
    EXPECT_EQ(bounds.height, 192);
    EXPECT_TRUE(pixelIs(*image, 636 + 10, 1152 + 10, kBlue));
    // The blue quarter is 96 pixels wide and high. Offsets 95 and 97 lie on either side of its
    // border, so a shift of two pixels would show.
    EXPECT_TRUE(pixelIs(*image, 636 + 95, 1152 + 95, kBlue));
    EXPECT_TRUE(pixelIs(*image, 636 + 97, 1152 + 10, kRed));
    EXPECT_TRUE(pixelIs(*image, 636 + 10, 1152 + 97, kRed));
    // The last pixel of the square, at its bottom right corner.
    EXPECT_TRUE(pixelIs(*image, 827, 1343, kRed));
    EXPECT_TRUE(pixelIs(*image, 10, 10, kWhite));
}

TEST(HeadlessFrame, TintFlipAndRotationShowInThePixels)
{
    struct Case {
        const char* what;
        std::string id;
        glm::vec3 scale;
        float degrees;
        eng::Color tint;
        // Probes are offsets from the pivot, and up is minus y. The marker stands on its pivot, so
        // its top half lies 96 to 192 pixels above; 144 is the middle of that. Mirroring x swaps
        // the quarters left and right of 540.
        glm::ivec2 probe;
        // Half-clear red over white gives 255 in red and 0.5 * 0 + 0.5 * 255, about 127, in the
        // others. A tint multiplies: red (255, 0, 0) times green (0, 1, 0) leaves black.
        glm::u8vec3 expected;
    };
    // Sprites at the origin, so their pivot is the screen centre (540, 960).
    const Case cases[] = {
        {"flipped x puts the blue quarter top right",
         "marker",
         {-1, 1, 1},
         0,
         eng::Color{},
         {540 + 48, 960 - 144},
         kBlue},
        {"flipped x leaves red top left", "marker", {-1, 1, 1}, 0, eng::Color{}, {540 - 48, 960 - 144}, kRed},
        {"half-transparent red over white is pink",
         "marker",
         {1, 1, 1},
         0,
         eng::Color{1, 1, 1, 0.5f},
         {540 + 48, 960 - 48},
         {255, 127, 127}},
        {"tinted green turns red to black",
         "marker",
         {1, 1, 1},
         0,
         eng::Color{0, 1, 0, 1},
         {540 + 48, 960 - 48},
         {0, 0, 0}},
        {"a bar turned 90 degrees stands upright",
         "bar",
         {1, 1, 1},
         90,
         eng::Color{},
         {540, 960 - 150},
         kGreen},
        {"and no longer reaches sideways", "bar", {1, 1, 1}, 90, eng::Color{}, {540 + 150, 960}, kWhite},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no sprite from the case before is left on the screen.
        HeadlessWorld world;
        auto& renderer = world.sprite(c.id, {0, 0, 0});
        renderer.color = c.tint;
        renderer.gameObject().setLocalScale(c.scale);
        renderer.gameObject().setLocalEulerDegrees({0, 0, c.degrees});
        auto image = world.frame();
        ASSERT_TRUE(image);
        EXPECT_TRUE(pixelIs(*image, c.probe.x, c.probe.y, c.expected, 4)) << c.what;
    }
}

TEST(HeadlessFrame, SettleCompletesAFrameWhoseArtWasStillRasterising)
{
    HeadlessWorld world(1);
    world.sprite("marker", {0.0f, 0.0f, 0.0f});
    // Runs the engine directly instead of through frame(), which would capture the screen before
    // settle() has had its turn.
    world.engine.frame(kFrame);
    world.backend->settle(world.engine);
    auto image = world.backend->captureScreen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(pixelIs(*image, 540 + 48, 960 - 48, kRed));
    EXPECT_FALSE(world.backend->sdlPainter().frameIncomplete());
}

TEST(HeadlessFrame, WithWorkersEveryFrameWaitsForItsArtAndMatchesTheOneMadeOnTheSpot)
{
    // Plays the same three frames with a given number of workers, in a world of its own, so the
    // two runs share no backend and can be compared frame by frame.
    auto frames = [](int workers) {
        HeadlessWorld world(workers);
        std::vector<std::shared_ptr<eng::RgbImage>> images;
        world.sprite("marker", {-2.0f, 2.0f, 0.0f});
        world.sprite("flower", {1.0f, -1.0f, 0.0f});
        images.push_back(world.frame());
        // A size that holds is made at once, as without workers.
        world.sprite("bar", {0.0f, 3.0f, 0.0f}).gameObject().setLocalScale({1.5f, 1.5f, 1.0f});
        images.push_back(world.frame());
        // Nothing is added before the third frame, so it compares the two runs once all their art
        // has been drawn before.
        images.push_back(world.frame());
        EXPECT_FALSE(world.backend->sdlPainter().frameIncomplete());
        return images;
    };
    auto onTheSpot = frames(0);
    auto withWorkers = frames(2);
    for (std::size_t i = 0; i < onTheSpot.size(); ++i) {
        ASSERT_TRUE(onTheSpot[i] && withWorkers[i]);
        // Compared inside EXPECT_TRUE so that a failure names the frame and does not print pixel
        // data.
        EXPECT_TRUE(onTheSpot[i]->pixels == withWorkers[i]->pixels) << "frame " << i;
    }
    // Two blank runs would match as well; this rules that out.
    EXPECT_NE(inkBounds(*withWorkers[0]).width, 0.0f) << "the art is in the very first frame";
}

TEST(HeadlessFrame, StretchedArtDrawsFromAKeptCopyOfItsRasterThatOutlivesTheCache)
{
    // A budget of one byte: the raster cache drops whatever a frame did not draw.
    HeadlessWorld world(0, true, 1);
    struct Draw {
        bool stretched;
        std::string id;
        eng::ScreenRect rect;
        eng::Color tint;
        bool additive = false;
    };
    // What the pass below draws in the next frame, or nothing when empty. The pass holds it by
    // reference, so changing it is enough and the pass is added only once.
    std::optional<Draw> draw;
    eng::Renderer::of(world.engine).addPass(200, "pieces", [&](eng::Painter& painter) {
        if (!draw) {
            return;
        }
        auto sprite = eng::spriteAsset(draw->id);
        if (draw->stretched) {
            // The 96 by 96 is the size of the raster to draw from, independent of the rectangle it
            // is stretched over. The last test of this block keeps it while doubling the
            // rectangle's width.
            painter.drawStretched(*sprite, {96.0f, 96.0f}, draw->rect, draw->tint, 0.0f, draw->additive);
        } else if (draw->additive) {
            painter.drawSpriteAdditive(*sprite, draw->rect, draw->tint);
        } else {
            painter.drawSprite(*sprite, draw->rect, draw->tint);
        }
    });
    auto frameOf = [&](std::optional<Draw> next) {
        // Set before the frame runs, because the pass reads it during that frame.
        draw = std::move(next);
        return world.frame();
    };
    auto& art = world.backend->sdlPainter().art();
    // As large as the raster asked of drawStretched, so neither way of drawing has to scale and
    // their pixels can be compared exactly.
    const eng::ScreenRect square{300.0f, 400.0f, 96.0f, 96.0f};

    // Drawn at its raster's own size, the kept copy shows every pixel as the cache's raster does: soft
    // alpha, a tint and added light included.
    struct Case {
        const char* what;
        const char* id;
        eng::Color tint;
        bool additive;
    };
    const Case cases[] = {
        {"soft edges", "soft_dot", eng::Color{}, false},
        {"tinted and half clear", "soft_dot", eng::Color{0.4f, 1.0f, 0.8f, 0.5f}, false},
        {"added as light", "soft_dot", eng::Color{1.0f, 0.9f, 0.6f, 0.8f}, true},
        {"opaque art", "marker", eng::Color{}, false},
    };
    for (const Case& c : cases) {
        // The same picture by the ordinary path, then by the stretched one. Only the path differs
        // between the two frames.
        auto cached = frameOf(Draw{false, c.id, square, c.tint, c.additive});
        auto kept = frameOf(Draw{true, c.id, square, c.tint, c.additive});
        ASSERT_TRUE(cached && kept);
        EXPECT_TRUE(cached->pixels == kept->pixels) << c.what;
    }

    // Gone from the cache for a few frames, it is drawn again without being rasterised again.
    auto first = frameOf(Draw{true, "soft_dot", square, eng::Color{}});
    // The count only matters as a difference: unchanged after the gap means the art came from a
    // kept copy.
    std::size_t made = art.rasterised();
    // Frames that do not draw the dot, which with a budget of one byte is what makes the cache
    // drop its raster.
    for (int i = 0; i < 3; ++i) {
        frameOf(std::nullopt);
    }
    auto again = frameOf(Draw{true, "soft_dot", square, eng::Color{}});
    EXPECT_EQ(art.rasterised(), made);
    EXPECT_TRUE(first->pixels == again->pixels);
    // Which the cache alone would have done.
    for (int i = 0; i < 3; ++i) {
        frameOf(std::nullopt);
    }
    // The counterpart: after an equal gap the ordinary path has to rasterise again. If it did not,
    // the cache would have held the raster all along and the check above would prove nothing about
    // the kept copy.
    frameOf(Draw{false, "soft_dot", square, eng::Color{}});
    EXPECT_GT(art.rasterised(), made) << "the cache kept its raster: this test shows nothing";

    // Stretched to twice its width from the same raster: the blue quarter spans the left half.
    auto wide = frameOf(Draw{true, "marker", {300.0f, 400.0f, 192.0f, 96.0f}, eng::Color{}});
    ASSERT_TRUE(wide);
    eng::ScreenRect ink = inkBounds(*wide);
    EXPECT_NEAR(ink.width, 192.0f, 1.0f);
    EXPECT_NEAR(ink.height, 96.0f, 1.0f);
    // The border between blue and red moves to the middle of the 192 pixels, at 96. The probes
    // stay 8 pixels clear of it on each side, away from colours blended by the scaling, and 40
    // rows down is still in the blue upper half.
    EXPECT_TRUE(pixelIs(*wide, 300 + 88, 400 + 40, kBlue));
    EXPECT_TRUE(pixelIs(*wide, 300 + 104, 400 + 40, kRed));
}

// A small piece tinted or half clear at its own size is copied by the painter itself on the software
// renderer: the same pixels, in the same place, as SDL's copy of the same raster, wherever it lands.
TEST(HeadlessFrame, ATintedPieceAtItsOwnSizeGivesSdlsPixelsWhereverItLands)
{
    HeadlessWorld world;
    struct Draw {
        bool stretched; // drawn stretched at its own size: a plain copy through SDL
        eng::ScreenRect rect;
        eng::Color tint;
    };
    // Must be set before any frame runs, since the pass below reads it without checking.
    std::optional<Draw> draw;
    eng::Renderer::of(world.engine).addPass(200, "piece", [&](eng::Painter& painter) {
        auto sprite = eng::spriteAsset("soft_dot");
        if (draw->stretched) {
            painter.drawStretched(*sprite, {96.0f, 96.0f}, draw->rect, draw->tint, 0.0f, false);
        } else {
            painter.drawSprite(*sprite, draw->rect, draw->tint);
        }
    });
    // The fractions test that both ways of drawing round a position alike. The second rectangle
    // also hangs over two edges, starting at -20.5 on the left and reaching 1966.7 on a screen
    // 1920 high, so clipping has to agree too.
    for (eng::ScreenRect rect :
         {eng::ScreenRect{300.6f, 400.4f, 96.0f, 96.0f}, eng::ScreenRect{-20.5f, 1870.7f, 96.0f, 96.0f}}) {
        for (eng::Color tint : {eng::Color{1.0f, 1.0f, 1.0f, 0.5f}, eng::Color{0.3f, 0.9f, 0.6f, 0.8f}}) {
            draw = Draw{false, rect, tint};
            auto ours = world.frame();
            draw = Draw{true, rect, tint};
            auto sdl = world.frame();
            ASSERT_TRUE(ours && sdl);
            // Exact equality, with no tolerance: a difference of one in a single channel fails.
            EXPECT_TRUE(ours->pixels == sdl->pixels) << rect.x << "," << rect.y << " alpha " << tint.a;
        }
    }
}

// A layer of the girl moving through sizes a pixel apart draws from the raster it has, at that
// raster's own size and centred, rather than rasterising each size or scaling by a pixel.
TEST(HeadlessFrame, ASizeAPixelFromARasterItHasDrawsFromThatRasterUnscaled)
{
    HeadlessWorld world;
    std::optional<eng::ScreenRect> rect;
    eng::Renderer::of(world.engine).addPass(200, "piece", [&](eng::Painter& painter) {
        if (rect) {
            painter.drawSprite(*eng::spriteAsset("marker"), *rect, eng::Color{});
        }
    });
    auto& art = world.backend->sdlPainter().art();
    rect = eng::ScreenRect{300.0f, 400.0f, 96.0f, 96.0f};
    world.frame();
    // Taken once, after the 96 pixel raster exists, and never renewed. Every case is measured
    // against it, so one that rasterises has to come last: any case after it would also find the
    // count raised.
    std::size_t made = art.rasterised();
    struct Case {
        eng::ScreenRect rect;
        // The 96 pixel raster is centred and then placed on a whole pixel to the left. Asked for
        // 97, it would start at 300.5 and lands on 300; asked for 95, it would start at 299.5 and
        // lands on 299. Asked for 100, four pixels off, the art gets a raster of its own and fills
        // the rectangle.
        eng::ScreenRect ink; // what is drawn: the 96 px raster, centred on the asked rectangle
        bool rasterised;
    };
    const Case cases[] = {
        {{300.0f, 400.0f, 97.0f, 97.0f}, {300.0f, 400.0f, 96.0f, 96.0f}, false},
        {{300.0f, 400.0f, 95.0f, 96.0f}, {299.0f, 400.0f, 96.0f, 96.0f}, false},
        {{300.0f, 400.0f, 100.0f, 96.0f}, {300.0f, 400.0f, 100.0f, 96.0f}, true},
    };
    for (const Case& c : cases) {
        rect = c.rect;
        std::shared_ptr<eng::RgbImage> image;
        // Several frames at one size, so that a new raster made only after the size had held for a
        // while would be counted too.
        for (int i = 0; i < 10; ++i) {
            image = world.frame();
        }
        ASSERT_TRUE(image);
        eng::ScreenRect ink = inkBounds(*image);
        EXPECT_EQ(ink.x, c.ink.x) << c.rect.width << "x" << c.rect.height;
        EXPECT_EQ(ink.y, c.ink.y) << c.rect.width << "x" << c.rect.height;
        EXPECT_EQ(ink.width, c.ink.width) << c.rect.width << "x" << c.rect.height;
        EXPECT_EQ(ink.height, c.ink.height) << c.rect.width << "x" << c.rect.height;
        EXPECT_EQ(art.rasterised() > made, c.rasterised) << c.rect.width << "x" << c.rect.height;
    }
}

TEST(HeadlessFrame, WhatLiesUnderAnOpaqueFullScreenPictureIsNotDrawnAndWithCompleteFramesNotFetched)
{
    struct Case {
        const char* what;
        float coverAlpha;
        bool completeFrames;
        bool flowerFetched;
        // The see-through value is half the cover's red (255, 0, 0) plus half the flower's yellow
        // (255, 226, 122): 255, 113 and 61.
        glm::u8vec3 seen; // at the flower's yellow centre
    };
    const Case cases[] = {
        {"an opaque cover hides the flower, whose art waits until it shows", 1.0f, true, false, kRed},
        {"a window fetches the covered flower, for the frame the cover goes", 1.0f, false, true, kRed},
        {"a see-through cover shows the flower through it", 0.5f, true, true, {255, 113, 61}},
    };
    // Twenty pixels right of and below the screen's centre. The enlarged marker's blue quarter
    // ends exactly at that centre, so this point is in its red part and still within the middle of
    // the flower.
    const glm::ivec2 probe{540 + 20, 960 + 20};
    for (const Case& c : cases) {
        HeadlessWorld world(0, c.completeFrames);
        world.sprite("flower", {0.0f, 0.0f, 0.0f});
        // The marker (red there) grown past every edge of the screen, drawn on top.
        auto& cover = world.sprite("marker", {0.0f, -5.5f, 0.0f});
        // The size becomes 1152 by 2112 pixels. With the pivot 5.5 units down, at y 2016, it
        // reaches from -96 to 2016 and from -36 to 1116 across, past every edge of the screen.
        cover.gameObject().setLocalScale({6.0f, 11.0f, 1.0f});
        cover.sortingOrder = 1;
        cover.color = eng::Color{1.0f, 1.0f, 1.0f, c.coverAlpha};
        auto image = world.frame();
        ASSERT_TRUE(image);
        EXPECT_TRUE(pixelIs(*image, probe.x, probe.y, c.seen, 4)) << c.what;
        // Has to be asked while the cover is still up, because the next frame draws the flower and
        // fetches its art in any case.
        EXPECT_EQ(world.backend->sdlPainter().art().hasAny("flower"), c.flowerFetched) << c.what;

        cover.gameObject().setActive(false);
        // A single frame has to be enough to show the flower, even where its art was not fetched
        // until now.
        image = world.frame();
        ASSERT_TRUE(image);
        EXPECT_TRUE(pixelIs(*image, probe.x, probe.y, {255, 226, 122}, 4))
            << c.what << ", once the cover went";
    }
}

TEST(HeadlessFrame, TextIsPlacedByItsAlignment)
{
    const eng::ScreenRect box{100, 200, 800, 400};
    // The nine alignments are numbered row by row: the remainder by 3 is the column and the
    // quotient the row, so 5 is right in the middle row.
    for (int align = 0; align < 9; ++align) {
        HeadlessWorld world;
        eng::TextStyle style;
        style.fontSize = 60;
        style.align = eng::TextAlign(align);
        eng::Renderer::of(world.engine).addPass(200, "text", [&](eng::Painter& painter) {
            painter.drawText("Hello", style, box, eng::Color{0.2f, 0.1f, 0.3f, 1.0f});
        });
        auto image = world.frame();
        ASSERT_TRUE(image);
        // A width of 0 measures the text as one unbroken line.
        glm::vec2 size = world.backend->painter().measureText("Hello", style, 0.0f);
        eng::ScreenRect ink = inkBounds(*image);
        ASSERT_GT(ink.width, size.x * 0.8f) << "text missing for alignment " << align;
        // Columns left, centre, right; rows upper, middle, lower.
        glm::vec2 slack(box.width - size.x, box.height - size.y);
        // Slack is the room the text leaves in the box, and the column and row take none, half or
        // all of it. A text 150 wide leaves 650; aligned right it starts at 100 + 650 = 750, and
        // its centre is at 825.
        glm::vec2 expected =
            glm::vec2(box.x, box.y) + slack * glm::vec2(align % 3, align / 3) * 0.5f + size * 0.5f;
        EXPECT_NEAR(ink.center().x, expected.x, 8.0f) << "alignment " << align;
        // More tolerance than across: "Hello" has no letters reaching below the baseline, so the
        // centre of its ink need not be that of the measured line.
        EXPECT_NEAR(ink.center().y, expected.y, 12.0f) << "alignment " << align;
    }
}

TEST(HeadlessFrame, TextWrapsAtTheBoxWidth)
{
    HeadlessWorld world;
    eng::Painter& painter = world.backend->painter();
    eng::TextStyle style;
    style.fontSize = 40;
    glm::vec2 oneLine = painter.measureText("Pick a dress for the party", style, 0.0f);
    // Three fifths of the unbroken width cannot hold the sentence, so at least one break is forced
    // whatever the font's exact measures.
    glm::vec2 wrapped = painter.measureText("Pick a dress for the party", style, oneLine.x * 0.6f);
    // Guards the comparisons below, which a measured width of zero would pass without any text
    // having been laid out.
    EXPECT_GT(oneLine.x, 300.0f);
    EXPECT_LE(wrapped.x, oneLine.x * 0.6f);
    // Kept a little under 2, so the second line need not add the full height of the first.
    EXPECT_GE(wrapped.y, oneLine.y * 1.8f) << "wrapping must add a line";
    // There is no space to break at, so only a break within the word can keep it inside 100
    // pixels.
    glm::vec2 broken = painter.measureText("Supercalifragilistic", style, 100.0f);
    EXPECT_LE(broken.x, 100.0f) << "a word wider than the box breaks between characters";
    // Empty text has no height either, not that of an empty line.
    EXPECT_EQ(painter.measureText("", style, 0.0f), glm::vec2(0.0f));
}
