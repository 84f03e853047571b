#pragma once

#include "engine/backend/scene_art_plans.h"
#include "engine/backend/sdl_painter.h"
#include "engine/core/engine.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_TouchFingerEvent;

namespace eng {

class Input;

// The SDL side of the game: where frames are drawn and where events come from.
//
// Window mode: a resizable portrait window scaled to fit the display with the 1080x1920 logical screen
// letterboxed in it (one fit for the world and the UI, see Letterbox), at every size; F11 toggles
// fullscreen, which without a window manager means covering the display with the window ourselves;
// F12 asks for a picture of the window (takeCaptureRequest); vsync where the renderer offers it. Under a
// virtual X server (DISPLAY set, no XDG_SESSION_TYPE) or with TOVISNA_SOFTWARE=1 it uses SDL's software
// renderer straight into the window, which is lighter there than presenting through software OpenGL. Headless
// mode: the same frame drawn by SDL's software renderer into an offscreen 1080x1920 surface; no window, no
// display, no audio device.
//
// A frame: pumpEvents() between frames, Engine::frame() (whose render phase draws through painter()),
// then present(). A capture taken at the end of the frame (an end-of-frame wait, or after frame()
// returns and before present()) holds the drawn frame.
class Backend {
public:
    struct Options {
        std::string artDir; // art id "girl/head" is <artDir>/girl/head.svg
        std::string title = "Tovisna";
        bool fullscreen = false; // window mode: start fullscreen
        // Worker threads rasterising art; -1 chooses one or two (cores less one).
        int rasterWorkers = -1;
        // Window: what covers a newly loaded scene until its art is ready (see coverUnsettledScene).
        std::string coverArt;
        // Turning in the middle of the cover while it waits, so the player sees the game is working.
        std::string coverSpinner;
        float coverSpinnerSize = 340.0f;
        Color coverColor{0.97f, 0.85f, 0.92f, 1.0f};
        float coverLimitSeconds = 3.0f;
        // Textures of rasterised art kept at most (what the last frame drew always stays); art not drawn
        // for two seconds goes sooner. The disk cache makes bringing art back cheap, so this stays small.
        std::size_t rasterBudgetBytes = 16u << 20;
        // Rasters kept between runs (keyed by content and size); empty: none.
        std::string rasterCacheDir;
        // The art each scene shows, as shipped with the game (see SceneArtPlans); empty: none.
        std::string sceneArtDir;
        // Headless: every frame waits for the art it needs (the workers make it in parallel), so frames
        // are complete and identical run to run. Off, headless frames behave as the window's do:
        // previews and stand-ins until the rasters arrive (for benchmarks of the window's behaviour).
        bool completeFrames = true;
    };

    // Raise a Failure with SDL's text when SDL cannot make the window or the renderer.
    static std::unique_ptr<Backend> createWindow(const Options& options);
    static std::unique_ptr<Backend> createHeadless(const Options& options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    bool headless() const { return window_ == nullptr; }
    Painter& painter() { return *painter_; }
    SdlPainter& sdlPainter() { return *painter_; }
    // For benchmarks and tools that draw beside the painter.
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Makes the engine draw through this backend, sends art warnings to its log and, in the window,
    // opens the sound device (silent with one log line when there is none). Headless keeps the
    // silent output, which plays with the same timing.
    void attach(Engine& engine);

    // Hands the window's events to the engine: the mouse as touch 0 in logical screen pixels, Escape
    // (or the Android back key) released as the back key, F11 fullscreen. False once the player closed
    // the window. Headless: nothing to read, always true.
    bool pumpEvents(Engine& engine);
    // True while the window has lost focus or is minimised: the loop should stop advancing game time
    // (keep pumping events, without running frames) until it is back.
    bool paused() const { return paused_; }
    // Whether present() waits for the display; when not, the loop paces itself.
    bool vsync() const { return vsync_; }

    void present();

    // Window, between the frame and present(): a scene is shown only once its art is ready. From a
    // scene load on, while a frame still lacks art that is being rasterised, the frame is covered with
    // `coverArt` (a plain coverColor until that art is ready itself) and presses are not taken, for
    // at most coverLimitSeconds of game time. The game runs on underneath with its own timings.
    void coverUnsettledScene(Engine& engine);
    // True while the last frame was covered.
    bool covered() const { return covered_; }
    // Window, after coverUnsettledScene: a scene's art is noted the first frame it shows sharp, and
    // while a load is asked for (a tap answered by a loading picture), the art its scene showed last
    // time is rasterised, so that scene shows sharp at once instead of behind the cover.
    void prepareUpcomingScene(Engine& engine);

    // Makes the last drawn frame complete for a capture: waits for art still being rasterised and, if
    // the frame lacked any, draws the frame again. True when it drew again. Headless with complete
    // frames, every frame is settled this way as part of its render phase.
    bool settle(Engine& engine);
    // Draws the frame again as it stands now (the same frame: no raster ages), then settles it.
    void redraw(Engine& engine);
    // The current frame as 24-bit RGB of the logical screen's size, upright (see Painter).
    std::shared_ptr<RgbImage> captureScreen() { return painter_->captureScreen(); }
    // The whole window as it is presented (bars included), at its pixel size.
    std::shared_ptr<RgbImage> captureWindow() { return painter_->captureOutput(); }
    // True once after the player asked for a picture of the window (F12).
    bool takeCaptureRequest() { return std::exchange(captureRequested_, false); }

private:
    Backend() = default;
    // Says what it did, for the log.
    const char* toggleFullscreen();
    // A mouse position in the window to logical screen pixels, through the painter's letterbox.
    glm::vec2 screenPoint(int x, int y) const;
    // A touch of the screen as one of the engine's fingers.
    void touchEvent(Input& input, const SDL_TouchFingerEvent& touch);

    static constexpr std::int64_t noFinger = -1;
    std::vector<std::int64_t> fingers_; // SDL's finger of each engine finger; noFinger when free

    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    bool paused_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool captureRequested_ = false;
    SpriteRef coverArt_;
    SpriteRef coverSpinner_;
    float coverSpinnerSize_ = 340.0f;
    Color coverColor_;
    float coverLimit_ = 3.0f;
    int shownScene_ = -1;
    double sceneShownAt_ = 0.0;
    bool settling_ = false;
    SceneArtPlans sceneArt_;
    std::set<int> sceneArtNoted_; // scenes noted in this run
    bool covered_ = false;
    bool fullscreen_ = false;
    bool ownFullscreen_ = false; // covering the display ourselves: no window manager to ask
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_; // where the window was before fullscreen
    bool completeFrames_ = false;
};

} // namespace eng
