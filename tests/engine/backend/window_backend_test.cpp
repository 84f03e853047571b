/*
 * Runs the window backend against a real SDL window with no display. Synthetic SDL events go into
 * SDL's queue, pumpEvents carries them to the backend and the engine, and a frame then makes them
 * visible as input. Drawing tests go the same way out: build a scene, run a frame, settle or cover
 * it, capture the screen, and present last. The fixture owns the backend and the engine, and every
 * test builds its own, so no window state passes from one test to the next.
 */
#include "engine/backend/backend.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The window backend on SDL's dummy video driver: a real SDL window and renderer without a display.
struct DummyWindow {
    std::unique_ptr<eng::Backend> backend;
    eng::Engine engine;
    // The size the window was created with. widen() does not update it, so afterwards it still
    // measures the portrait screen between the bars, and the tests work out their mouse positions
    // from it.
    int width = 0;
    int height = 0;

    // The default cover is pure green, a colour found neither in the white background nor at the
    // points sampled on the marker, so a green pixel can only be the cover.
    explicit DummyWindow(int rasterWorkers = 0, eng::Color cover = {0.0f, 1.0f, 0.0f, 1.0f})
    {
        // SDL reads these when its subsystems start, so they must be set before createWindow. The
        // last argument overwrites a value already in the environment, which could otherwise open
        // a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::Backend::Options options;
        options.artDir = std::string(TOVISNA_SOURCE_DIR) + "/tests/engine/render/fixtures";
        options.rasterWorkers = rasterWorkers;
        options.coverColor = cover;
        backend = eng::Backend::createWindow(options);
        backend->attach(engine);
        // The window is found by its id: SDL numbers windows upwards from 1, and the loop takes
        // the first live one among ids 1 to 15.
        SDL_Window* window = SDL_GetWindowFromID(1);
        for (Uint32 id = 1; window == nullptr && id < 16; ++id) {
            window = SDL_GetWindowFromID(id);
        }
        SDL_GetWindowSize(window, &width, &height);
        windowId = SDL_GetWindowID(window);
    }

    // Makes the window twice as wide: the portrait screen keeps its height, centred between bars.
    void widen()
    {
        SDL_SetWindowSize(SDL_GetWindowFromID(windowId), width * 2, height);
        // Pumped at once, so the backend has handled the resize before a test draws or clicks.
        backend->pumpEvents(engine);
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(backend->sdlRenderer(), &outputWidth, &outputHeight);
        // If the resize did not take, there would be no bars, and the tests that call this would
        // quietly check the plain portrait case.
        EXPECT_EQ(outputWidth, width * 2);
    }
    ~DummyWindow()
    {
        // Members are destroyed in reverse order, which would take the engine first. Resetting
        // here ends the backend while the engine it is attached to still lives.
        backend.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    // Only queues the event; the backend sees nothing until pumpEvents. Every SDL event type
    // begins with the common header, so one assignment stamps any of them.
    void push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }
    // x and y are window coordinates, bars included, not logical pixels: the conversion is the
    // backend's job and is what the tests check.
    void mouseButton(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    void key(Uint32 type, SDL_Keycode sym)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = windowId;
        event.key.keysym.sym = sym;
        // Looked up from the keycode, so that both codes name the same key as they would in a real
        // press.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        push(event);
    }
    void windowEvent(SDL_WindowEventID what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        // SDL gives all window events one type and tells them apart by this byte, hence the
        // narrowing.
        event.window.event = Uint8(what);
        push(event);
    }

    Uint32 windowId = 0;
};

} // namespace

TEST(WindowBackend, FeedsTheMouseInLogicalPixelsAndTheBackKeyOnRelease)
{
    DummyWindow window;
    // Stops here if the window was not found or has no size, since the ratio and the positions
    // below depend on it.
    ASSERT_GT(window.width, 0);
    // A portrait window, letterboxed to 9:16.
    EXPECT_NEAR(float(window.width) / window.height, 1080.0f / 1920.0f, 0.01f);
    eng::Input& input = eng::Input::of(window.engine);
    window.widen();

    // A quarter of the way across the screen, which now starts half a screen width in.
    window.mouseButton(SDL_MOUSEBUTTONDOWN, window.width / 2 + window.width / 4, window.height / 2);
    ASSERT_TRUE(window.backend->pumpEvents(window.engine));
    window.engine.frame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    // For a window created 540 wide, the press lands at 270 + 135 = 405 of 1080. Less the 270 px
    // bar that is 135 of 540, a quarter, so 270 of 1080 logical pixels. The tolerance takes up the
    // integer divisions.
    EXPECT_NEAR(input.touches()[0].position.x, 270.0f, 4.0f);
    EXPECT_NEAR(input.touches()[0].position.y, 960.0f, 4.0f);

    window.key(SDL_KEYDOWN, SDLK_ESCAPE);
    window.backend->pumpEvents(window.engine);
    window.engine.frame(kFrame);
    EXPECT_FALSE(input.backKeyUp()) << "the back key counts on release";
    window.key(SDL_KEYUP, SDLK_ESCAPE);
    window.backend->pumpEvents(window.engine);
    window.engine.frame(kFrame);
    EXPECT_TRUE(input.backKeyUp());

    // A quit is reported through pumpEvents' return value, which was true for the press above.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.push(quit);
    EXPECT_FALSE(window.backend->pumpEvents(window.engine));
}

TEST(WindowBackend, PausesWhileFocusIsLostOrTheWindowIsMinimised)
{
    DummyWindow window;
    // Handles whatever SDL queued while opening the window, so the checks start from a known,
    // unpaused state.
    window.backend->pumpEvents(window.engine);
    EXPECT_FALSE(window.backend->paused());
    window.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window.backend->pumpEvents(window.engine);
    // Read straight after pumpEvents: the window event itself pauses, with no engine frame in
    // between.
    EXPECT_TRUE(window.backend->paused());
    window.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.backend->pumpEvents(window.engine);
    EXPECT_FALSE(window.backend->paused());
    window.windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window.backend->pumpEvents(window.engine);
    EXPECT_TRUE(window.backend->paused());
    window.windowEvent(SDL_WINDOWEVENT_RESTORED);
    window.backend->pumpEvents(window.engine);
    EXPECT_FALSE(window.backend->paused());
}

TEST(WindowBackend, CapturesTheLogicalScreenFromAScaledWindow)
{
    DummyWindow window;
    {
        eng::Engine::BuildScope scope(window.engine);
        auto& camera = window.engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.add<eng::Camera>().background = {1, 1, 1, 1};
        auto& marker = window.engine.create("marker").add<eng::SpriteRenderer>();
        marker.sprite = eng::spriteAsset("marker");
        marker.gameObject().setPosition({1.0f, -2.0f, 0.0f});
    }
    window.widen();
    window.engine.frame(kFrame);
    window.backend->settle(window.engine);
    auto image = window.backend->captureScreen();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);
    // The marker spans x 636..827, y 1152..1343 of the logical screen (blue top-left quarter).
    auto near = [](glm::u8vec3 a, glm::u8vec3 b) {
        // The bytes are promoted to int before subtracting, so 0 - 255 gives -255 and does not
        // wrap. The margin of 40 allows for blending when the picture is scaled.
        return std::abs(a.x - b.x) < 40 && std::abs(a.y - b.y) < 40 && std::abs(a.z - b.z) < 40;
    };
    // The two marker points lie about 25 px inside opposite corners and the third 36 px left of
    // its edge. An error as large as a bar, 540 logical pixels here, would change the colours.
    EXPECT_TRUE(near(image->at(660, 1175), {0, 0, 255}));
    EXPECT_TRUE(near(image->at(800, 1320), {255, 0, 0}));
    EXPECT_TRUE(near(image->at(600, 1250), {255, 255, 255}));
    EXPECT_TRUE(near(image->at(20, 20), {255, 255, 255})) << "the letterbox bars are not part of the capture";
    // Presented only after the capture, because SDL treats the back buffer as invalid once it has
    // been presented.
    window.backend->present();
}

// SDL's own logical-size scaling put turned copies off by the bar's width in a wide window.
TEST(WindowBackend, DrawsTurnedSpritesInTheirPlaceInAWideWindow)
{
    DummyWindow window;
    eng::SpriteRenderer* marker = nullptr;
    {
        eng::Engine::BuildScope scope(window.engine);
        auto& camera = window.engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.add<eng::Camera>().background = {1, 1, 1, 1};
        marker = &window.engine.create("marker").add<eng::SpriteRenderer>();
        marker->sprite = eng::spriteAsset("marker");
        marker->gameObject().setPosition({1.0f, -2.0f, 0.0f});
        // Any turn will do to take the rotated drawing path. At 2 degrees a 192 px edge shifts by
        // only about 7 px from end to end, so the points sampled below, some 45 px inside the
        // corners, keep their colours.
        marker->gameObject().setLocalEulerDegrees({0.0f, 0.0f, 2.0f});
    }
    window.widen();
    window.engine.frame(kFrame);
    window.backend->settle(window.engine);
    auto image = window.backend->captureScreen();
    ASSERT_TRUE(image);
    auto near = [](glm::u8vec3 a, glm::u8vec3 b) {
        return std::abs(a.x - b.x) < 40 && std::abs(a.y - b.y) < 40 && std::abs(a.z - b.z) < 40;
    };
    EXPECT_TRUE(near(image->at(680, 1195), {0, 0, 255}));
    EXPECT_TRUE(near(image->at(780, 1300), {255, 0, 0}));
    window.backend->present();
}

TEST(WindowBackend, CoversANewSceneUntilItsArtIsReadyAndTakesNoPressesMeanwhile)
{
    // With a raster worker, art seen for the first time is never ready in the frame that first draws it.
    DummyWindow window(1);
    window.engine.scenes().add(0, "Marker", [](eng::Engine& engine) {
        auto& camera = engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.add<eng::Camera>().background = {1, 1, 1, 1};
        engine.create("marker").add<eng::SpriteRenderer>().sprite = eng::spriteAsset("marker");
    });
    window.engine.scenes().load(0);
    auto near = [](glm::u8vec3 a, glm::u8vec3 b) {
        return std::abs(a.x - b.x) < 40 && std::abs(a.y - b.y) < 40 && std::abs(a.z - b.z) < 40;
    };
    glm::vec2 marker = eng::Camera::screenSize * 0.5f;

    window.engine.frame(kFrame);
    // Called after the frame, because drawing the scene is what first asks for its art.
    window.backend->coverUnsettledScene(window.engine);
    ASSERT_TRUE(window.backend->covered());
    auto image = window.backend->captureScreen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(image->at(int(marker.x), int(marker.y)), {0, 255, 0}))
        << "the cover hides the half-drawn scene";
    window.backend->present();

    eng::Input& input = eng::Input::of(window.engine);
    window.mouseButton(SDL_MOUSEBUTTONDOWN, window.width / 2, window.height / 2);
    window.backend->pumpEvents(window.engine);
    // The press was pumped with the cover still up, and the cover is not looked at again until
    // after the frame. So the press is dropped even though the art is ready by the time the frame
    // runs.
    window.backend->sdlPainter().finishPending();
    window.engine.frame(kFrame);
    EXPECT_EQ(input.touchCount(), 0) << "a press on the cover is not taken";
    window.backend->coverUnsettledScene(window.engine);
    EXPECT_FALSE(window.backend->covered()) << "the art is ready: the scene shows";
    image = window.backend->captureScreen();
    // Only the absence of green matters, so this holds whether the point falls on the marker or on
    // the white background.
    EXPECT_FALSE(near(image->at(int(marker.x) - 60, int(marker.y) - 60), {0, 255, 0}));
    window.backend->present();

    // The button is still down from the dropped press; releasing it first makes the next one a new
    // press.
    window.mouseButton(SDL_MOUSEBUTTONUP, window.width / 2, window.height / 2);
    window.mouseButton(SDL_MOUSEBUTTONDOWN, window.width / 2, window.height / 2);
    window.backend->pumpEvents(window.engine);
    window.engine.frame(kFrame);
    EXPECT_EQ(input.touchCount(), 1) << "presses are taken again";
}
