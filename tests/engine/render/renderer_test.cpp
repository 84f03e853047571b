/*
 * Draws small scenes through the renderer into a painter that records its calls, then compares
 * them with pixel values worked out by hand. World ties together an engine, that painter and a
 * main camera, and its sprite method also registers the art metrics without which a sprite is not
 * drawn. A test arranges its objects, runs a frame and reads the calls, which pile up over frames
 * because nothing empties them. The numbers rest on a 1080 by 1920 screen at 192 pixels per unit,
 * with the point under the camera at (540, 960) and y growing downwards.
 */
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records what the renderer asks to draw; metrics come from a table by sprite id.
class RecordingPainter : public eng::Painter {
public:
    struct SpriteCall {
        std::string id;
        eng::ScreenRect rect;
        eng::Color tint;
        float rotation;
        glm::vec2 pivot;
        bool flipX;
        bool flipY;
    };
    // A sprite that is missing from this table has no metrics, which is how a test gets art the
    // painter does not know.
    std::map<std::string, eng::SpriteMetrics> art;
    std::vector<SpriteCall> sprites;
    std::vector<std::vector<glm::vec2>> lines;
    std::vector<float> lineWidths;
    std::vector<eng::Color> backgrounds;

    glm::ivec2 screenSize() const override { return {1080, 1920}; }
    std::optional<eng::SpriteMetrics> metrics(const eng::Sprite& sprite) override
    {
        auto found = art.find(sprite.id);
        if (found == art.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    void beginFrame(eng::Color background) override { backgrounds.push_back(background); }
    void drawSprite(const eng::Sprite& sprite, const eng::ScreenRect& destination, eng::Color tint,
                    float rotation, glm::vec2 pivot, bool flipX, bool flipY) override
    {
        sprites.push_back({sprite.id, destination, tint, rotation, pivot, flipX, flipY});
    }
    void fillRect(const eng::ScreenRect&, eng::Color) override {}
    void drawText(std::string_view, const eng::TextStyle&, const eng::ScreenRect&, eng::Color) override {}
    glm::vec2 measureText(std::string_view, const eng::TextStyle&, float) override { return {}; }
    void drawLine(std::span<const glm::vec2> points, float width, eng::Color) override
    {
        // Copies the points, since a span only refers to the caller's memory, which may be gone or
        // changed after the call.
        lines.emplace_back(points.begin(), points.end());
        lineWidths.push_back(width);
    }

    std::vector<std::string> drawnIds() const
    {
        std::vector<std::string> ids;
        for (const auto& call : sprites) {
            ids.push_back(call.id);
        }
        return ids;
    }
};

struct World {
    eng::Engine engine;
    RecordingPainter painter;
    eng::Camera* camera = nullptr;

    World()
    {
        // The renderer gets a pointer to a member, so a World has to stay where it was built. The
        // tests keep it as a local and do not copy or move it.
        eng::Renderer::of(engine).setPainter(&painter);
        eng::Engine::BuildScope scope(engine);
        auto& object = engine.create("Main Camera");
        object.setTag("MainCamera");
        camera = &object.add<eng::Camera>();
    }

    // T needs a sprite and a sortingOrder field; SpriteMesh is used this way too. The art is 1 by
    // 1 unit with its pivot in the middle. Since emplace leaves an existing entry alone, a test
    // that wants other art writes to the table after this call.
    template <class T = eng::SpriteRenderer> T& sprite(const std::string& id, int sortingOrder = 0)
    {
        painter.art.emplace(id, eng::SpriteMetrics{{1.0f, 1.0f}, {0.5f, 0.5f}});
        eng::Engine::BuildScope scope(engine);
        auto& renderer = engine.create(id).add<T>();
        renderer.sprite = eng::spriteAsset(id);
        renderer.sortingOrder = sortingOrder;
        return renderer;
    }
};

// Allows a thousandth of a pixel, because the edges come out of float products.
bool near(const eng::ScreenRect& a, const eng::ScreenRect& b)
{
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
           std::abs(a.width - b.width) < 1e-3f && std::abs(a.height - b.height) < 1e-3f;
}

} // namespace

TEST(Renderer, DrawsBySortingOrderThenCreationOrder)
{
    World world;
    world.sprite("front", 5);
    world.sprite("back", -1);
    auto& first = world.sprite("middle-first", 2);
    // A mesh between two sprites of the same sorting order: both kinds must share one sequence and
    // not be drawn kind by kind.
    world.sprite<eng::SpriteMesh>("mesh-middle-second", 2);
    world.sprite("middle-third", 2);
    // Raising a sorting order after creation moves it up; creation order only breaks ties.
    auto& raised = world.sprite("raised", 0);
    raised.sortingOrder = 9;
    // Last in tree order now, yet still the first made of its sorting order.
    first.gameObject().setParent(&raised.gameObject());
    world.engine.frame(kFrame);
    EXPECT_EQ(world.painter.drawnIds(),
              (std::vector<std::string>{"back", "middle-first", "mesh-middle-second", "middle-third", "front",
                                        "raised"}));
}

TEST(Renderer, SkipsWhatIsNotShown)
{
    World world;
    world.sprite("shown");
    world.sprite("inactive").gameObject().setActive(false);
    world.sprite("disabled").setEnabled(false);
    // The table has an entry for the object's own name, but the sprite is then pointed at an id
    // without one, so metrics returns nothing for it.
    world.sprite("no-art-metrics").sprite = eng::spriteAsset("unknown-art");
    world.sprite("culled-layer").gameObject().setLayer(5);
    world.sprite("kept-layer").gameObject().setLayer(3);
    // All bits but the one for layer 5, so the sprite on layer 3 is kept and the one on layer 5 is
    // dropped.
    world.camera->cullingMask = ~(1u << 5);
    {
        eng::Engine::BuildScope scope(world.engine);
        // A renderer whose sprite is never set must be passed over without a draw call.
        world.engine.create("empty").add<eng::SpriteRenderer>();
    }
    world.engine.frame(kFrame);
    EXPECT_EQ(world.painter.drawnIds(), (std::vector<std::string>{"shown", "kept-layer"}));
    // One frame clears the screen once, with the colour taken from the camera.
    ASSERT_EQ(world.painter.backgrounds.size(), 1u);
    EXPECT_EQ(world.painter.backgrounds[0], world.camera->background);
}

TEST(Renderer, PlacesSpritesByTransformThroughTheCamera)
{
    struct Case {
        const char* what;
        glm::vec3 position;
        glm::vec3 scale;
        float degrees;
        bool flipX;
        // Top left corner and size before turning: a turned sprite keeps this rectangle and passes
        // its angle separately. At the origin the pivot lies on (540, 960), so the 192 by 384
        // picture starts at 540 - 96 = 444 and 960 - 384 = 576.
        eng::ScreenRect rect;
        float rotation;
        // Fractions of the rectangle counted from its top left, so y = 1 is the bottom edge.
        // Mirroring upside down turns that into 1 - 1 = 0, and the picture then hangs down from
        // 960 instead of ending there.
        glm::vec2 pivot;
        // The component's flip combined with the sign of the scale: one mirroring shows as a flip,
        // two cancel each other.
        bool flippedX;
        bool flippedY;
    };
    // 192 pixels per unit: half-height 5 over 1920 pixels. Art 1x2 units, pivot at its bottom centre.
    const Case cases[] = {
        {"at the origin", {0, 0, 0}, {1, 1, 1}, 0, false, {444, 576, 192, 384}, 0, {0.5f, 1}, false, false},
        {"moved right and up",
         {1, 2, 0},
         {1, 1, 1},
         0,
         false,
         {636, 192, 192, 384},
         0,
         {0.5f, 1},
         false,
         false},
        {"scaled", {0, 0, 0}, {2, 0.5f, 1}, 0, false, {348, 768, 384, 192}, 0, {0.5f, 1}, false, false},
        {"mirrored by negative scale y",
         {0, 0, 0},
         {1, -1, 1},
         0,
         false,
         {444, 960, 192, 384},
         0,
         {0.5f, 0},
         false,
         true},
        {"flipX and negative scale x cancel",
         {0, 0, 0},
         {-1, 1, 1},
         0,
         true,
         {444, 576, 192, 384},
         0,
         {0.5f, 1},
         false,
         false},
        {"turned", {0, 0, 0}, {1, 1, 1}, 30, false, {444, 576, 192, 384}, 30, {0.5f, 1}, false, false},
    };
    for (const Case& c : cases) {
        // A new World for each case, so the list of calls starts empty and must end with a single
        // entry.
        World world;
        auto& renderer = world.sprite("tall");
        // Replaces the square entry made by sprite. The metrics are looked up while drawing, so it
        // is enough to do this before the frame.
        world.painter.art["tall"] = eng::SpriteMetrics{{1.0f, 2.0f}, {0.5f, 1.0f}};
        renderer.flipX = c.flipX;
        renderer.gameObject().setPosition(c.position);
        renderer.gameObject().setLocalScale(c.scale);
        renderer.gameObject().setLocalEulerDegrees({0, 0, c.degrees});
        world.engine.frame(kFrame);
        ASSERT_EQ(world.painter.sprites.size(), 1u) << c.what;
        const auto& call = world.painter.sprites[0];
        EXPECT_TRUE(near(call.rect, c.rect)) << c.what << ": " << call.rect.x << "," << call.rect.y << " "
                                             << call.rect.width << "x" << call.rect.height;
        EXPECT_NEAR(call.rotation, c.rotation, 1e-3f) << c.what;
        EXPECT_NEAR(call.pivot.x, c.pivot.x, 1e-6f) << c.what;
        EXPECT_NEAR(call.pivot.y, c.pivot.y, 1e-6f) << c.what;
        EXPECT_EQ(call.flipX, c.flippedX) << c.what;
        EXPECT_EQ(call.flipY, c.flippedY) << c.what;
    }
}

TEST(Renderer, ChildSpritesFollowTheirParentAndTheCameraMoves)
{
    World world;
    auto& renderer = world.sprite("child");
    {
        eng::Engine::BuildScope scope(world.engine);
        auto& parent = world.engine.create("parent");
        parent.setPosition({1, 0, 0});
        parent.setLocalScale({2, 2, 1});
        // With false the child keeps its scale of 1 as a local value, which the parent's 2 then
        // multiplies: two units, or 384 px.
        renderer.gameObject().setParent(&parent, false);
        renderer.gameObject().setLocalPosition({0.5f, 0, 0});
    }
    // Brings world x = 2 to the middle column. With the camera at x = 0 the sprite would be
    // centred on 540 + 384 = 924.
    world.camera->gameObject().setPosition({2, 0, -10});
    world.engine.frame(kFrame);
    ASSERT_EQ(world.painter.sprites.size(), 1u);
    // World x = 1 + 2 * 0.5 = 2, right under the camera: centred on screen, two units wide.
    EXPECT_TRUE(near(world.painter.sprites[0].rect, {540 - 192, 960 - 192, 384, 384}));
}

TEST(Renderer, ATurnedChildOfAMirroredParentTurnsTheMirroredWay)
{
    struct Case {
        const char* what;
        glm::vec3 parentScale;
        float parentDegrees;
        // The parent's angle plus the child's 30 degrees, where mirroring the parent along one
        // axis turns the child's sign over: the last case gives 90 - 30 = 60. The mirroring itself
        // comes out as a flip on the same axis.
        float rotation;
        bool flippedX;
        bool flippedY;
    };
    // The child is turned 30 degrees in its parent.
    const Case cases[] = {
        {"plain parent", {1, 1, 1}, 0, 30, false, false},
        {"turned parent", {1, 1, 1}, 90, 120, false, false},
        {"parent mirrored left to right", {-1, 1, 1}, 0, -30, true, false},
        {"parent mirrored upside down", {1, -1, 1}, 0, -30, false, true},
        {"turned parent mirrored left to right", {-1, 1, 1}, 90, 60, true, false},
    };
    for (const Case& c : cases) {
        World world;
        auto& renderer = world.sprite("child");
        {
            eng::Engine::BuildScope scope(world.engine);
            auto& parent = world.engine.create("parent");
            parent.setLocalScale(c.parentScale);
            parent.setLocalEulerDegrees({0, 0, c.parentDegrees});
            renderer.gameObject().setParent(&parent, false);
            renderer.gameObject().setLocalEulerDegrees({0, 0, 30});
        }
        world.engine.frame(kFrame);
        ASSERT_EQ(world.painter.sprites.size(), 1u) << c.what;
        const auto& call = world.painter.sprites[0];
        EXPECT_NEAR(call.rotation, c.rotation, 1e-3f) << c.what;
        EXPECT_EQ(call.flipX, c.flippedX) << c.what;
        EXPECT_EQ(call.flipY, c.flippedY) << c.what;
    }
}

TEST(Renderer, PassesRunInOrderAndAFailingPassEndsOnlyItself)
{
    World world;
    std::vector<std::string> ran;
    auto& renderer = eng::Renderer::of(world.engine);
    // The passes are added out of order. The number decides when each runs, and the two at 200 run
    // in the order they were added.
    renderer.addPass(300, "overlay", [&](eng::Painter&) { ran.push_back("overlay"); });
    renderer.addPass(200, "ui", [&](eng::Painter&) {
        ran.push_back("ui");
        // The name is noted before the throw, so "ui" still appears in the list. The renderer has
        // to catch this, or it would leave the frame and the two later passes would not run.
        throw eng::Failure("broken widget");
    });
    renderer.addPass(100, "particles", [&](eng::Painter&) { ran.push_back("particles"); });
    renderer.addPass(200, "ui-second", [&](eng::Painter&) { ran.push_back("ui-second"); });
    world.engine.frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"particles", "ui", "ui-second", "overlay"}));
    bool logged = false;
    // The failure must not vanish silently: its text has to turn up in the error channel, whatever
    // else the log holds.
    for (const auto& line : world.engine.log().lines()) {
        logged = logged || (line.channel == eng::LogChannel::Error &&
                            line.text.find("broken widget") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

TEST(Renderer, TellsWhichPassesDrewInTheLastFrame)
{
    World world;
    auto& renderer = eng::Renderer::of(world.engine);
    bool bannerUp = true;
    renderer.addPass(300, "banner", [&](eng::Painter& painter) {
        if (bannerUp) {
            // The recording painter does nothing with rectangles, so it is the call itself that
            // counts as drawing. The bar covers y = 1770 to 1920, the lowest strip of the screen.
            painter.fillRect({0.0f, 1770.0f, 1080.0f, 150.0f}, eng::Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    });
    renderer.addPass(320, "sheet", [&](eng::Painter& painter) { painter.measureText("Share", {}, 0.0f); });
    world.engine.frame(kFrame);
    EXPECT_TRUE(renderer.drewInLastFrame("banner"));
    EXPECT_FALSE(renderer.drewInLastFrame("sheet")) << "measuring text draws nothing";
    EXPECT_FALSE(renderer.drewInLastFrame("no such pass"));

    // The list given replaces the one before, so the empty list further down lets the banner run
    // again.
    renderer.setLeftOut({"banner"});
    world.engine.frame(kFrame);
    EXPECT_FALSE(renderer.drewInLastFrame("banner")) << "left out of the frame";
    renderer.setLeftOut({});
    // The pass now runs but makes no draw call, so an answer remembered from the first frame would
    // be caught.
    bannerUp = false;
    world.engine.frame(kFrame);
    EXPECT_FALSE(renderer.drewInLastFrame("banner")) << "the last frame's answer, not an earlier one's";
}

TEST(Renderer, DrawsLinesInWorldOrLocalSpace)
{
    World world;
    eng::LineRenderer* local = nullptr;
    {
        eng::Engine::BuildScope scope(world.engine);
        auto& worldLine = world.engine.create("world line").add<eng::LineRenderer>();
        worldLine.points = {{0, 0, 0}, {1, 0, 0}};
        worldLine.width = 0.5f;
        worldLine.sortingOrder = 1;
        auto& object = world.engine.create("local line");
        object.setPosition({0, 1, 0});
        object.setLocalScale({2, 2, 1});
        local = &object.add<eng::LineRenderer>();
        // Local points go through the object's scale and position: (1, 1) becomes (2, 3), which is
        // 540 + 384 = 924 and 960 - 576 = 384 on screen. The width is scaled too, so 0.25 becomes
        // 0.5 units or 96 px.
        local->useWorldSpace = false;
        local->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        local->width = 0.25f;
    }
    world.engine.frame(kFrame);
    ASSERT_EQ(world.painter.lines.size(), 2u);
    // The local line has the lower sorting order, so it comes first.
    auto expected = std::vector<glm::vec2>{{540, 768}, {924, 768}, {924, 384}};
    EXPECT_EQ(world.painter.lines[0], expected);
    EXPECT_FLOAT_EQ(world.painter.lineWidths[0], 0.25f * 2 * 192);
    EXPECT_EQ(world.painter.lines[1], (std::vector<glm::vec2>{{540, 960}, {732, 960}}));
    EXPECT_FLOAT_EQ(world.painter.lineWidths[1], 0.5f * 192);
}

TEST(Camera, MapsKnownPointsAndRoundTrips)
{
    World world;
    struct Case {
        glm::vec3 cameraAt;
        glm::vec3 world;
        // The view reaches 5 units up and down and 5 * 1080 / 1920 = 2.8125 to each side, so
        // (-2.8125, -5) is the bottom left corner, (0, 1920).
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, {540, 960}},        {{0, 0, -10}, {0, 5, 0}, {540, 0}},
        {{0, 0, -10}, {-2.8125f, -5, 0}, {0, 1920}}, {{0, 0, -10}, {1, -1, 3}, {732, 1152}},
        {{3, -2, -10}, {3, -2, 0}, {540, 960}},      {{3, -2, -10}, {3, 3, 0}, {540, 0}},
    };
    for (const Case& c : cases) {
        world.camera->gameObject().setPosition(c.cameraAt);
        glm::vec2 screen = world.camera->worldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        glm::vec3 back = world.camera->screenToWorld(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        // The way back lands on the plane z = 0 whatever depth the point had, so the case with z =
        // 3 returns its x and y but not its z.
        EXPECT_EQ(back.z, 0.0f);
    }
    // Goes the other way round, from the screen and back, with two opposite corners and a point
    // between whole pixels. The camera is still at (3, -2), where the last case left it.
    for (glm::vec2 screen : {glm::vec2{0, 0}, glm::vec2{1080, 1920}, glm::vec2{123.5f, 1700.25f}}) {
        glm::vec2 again = world.camera->worldToScreen(world.camera->screenToWorld(screen));
        EXPECT_NEAR(again.x, screen.x, 1e-3f);
        EXPECT_NEAR(again.y, screen.y, 1e-3f);
    }
}
