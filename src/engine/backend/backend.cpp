#include "engine/backend/backend.h"

#include "engine/audio/audio_source.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/sdl_mixer_output.h"
#include "engine/core/failure.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <cmath>
#if defined(TOVISNA_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

namespace {

// On a virtual X server SDL would present a software-rendered frame through software OpenGL, which
// costs memory and time on these machines; drawing straight into the window surface is cheaper.
bool wantSoftwareWindow()
{
    const char* forced = std::getenv("TOVISNA_SOFTWARE");
    if (forced != nullptr && std::string(forced) == "1") {
        return true;
    }
    return std::getenv("DISPLAY") != nullptr && std::getenv("XDG_SESSION_TYPE") == nullptr;
}

// One core stays with the frame loop; more than two workers gain little on a phone.
int defaultWorkers()
{
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 2);
}

// Whether a window manager will carry out a fullscreen request. On X11 that is the EWMH check on the
// root window; other video drivers do it themselves.
bool windowManagerRunning(SDL_Window* window)
{
#if defined(TOVISNA_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &remaining, &data);
    bool found = status == Success && data != nullptr && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
#else
    (void)window;
    return true;
#endif
}

// Takes its turn after the renderer's: when the frame lacked art still being rasterised, waits for it
// and draws the frame again, so a headless frame is complete however many workers made its art.
class FrameSettler : public Subsystem {
public:
    FrameSettler(Backend& backend, Engine& engine) : backend_(backend), engine_(engine) {}
    void render() override
    {
        if (backend_.sdlPainter().frameIncomplete()) {
            backend_.settle(engine_);
        }
    }

private:
    Backend& backend_;
    Engine& engine_;
};

// Rasters (a girl's layer is 2-3 MB, backgrounds 8 MB and more) come and go with scenes. glibc raises its
// mmap threshold to the size of a freed mapping, after which such blocks come from the heap and freeing
// them rarely gives memory back; a fixed threshold keeps every raster of a quarter megabyte and more its
// own mapping, returned the moment it is freed. Below it, the renderer's per-frame temporaries stay
// cheap heap blocks.
void keepLargeBlocksMapped()
{
#ifdef __GLIBC__
    static bool done = [] { return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1; }();
    (void)done;
#endif
}

[[noreturn]] void sdlFailure(const std::string& what)
{
    throw Failure(what + ": " + SDL_GetError());
}

} // namespace

std::unique_ptr<Backend> Backend::createWindow(const Options& options)
{
    std::unique_ptr<Backend> backend(new Backend());
    bool software = wantSoftwareWindow();
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sdlFailure("SDL video could not start");
    }
    backend->videoStarted_ = true;
    // When no display answers, SDL falls through to its offscreen or dummy driver and the game would
    // play on where nobody sees it. Unless one of those was asked for by name, that is a failure.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        throw Failure("No display answered (SDL fell back to its " + driver + " driver)");
    }

    // The largest portrait 9:16 window that fits the usable part of the display.
    glm::ivec2 logical = glm::ivec2(Camera::screenSize);
    SDL_Rect usable{0, 0, logical.x, logical.y};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = std::min(logical.y, int(usable.h * 0.92));
    int width = height * logical.x / logical.y;
    if (width > usable.w) {
        width = usable.w;
        height = width * logical.y / logical.x;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(width, 90), std::max(height, 160), flags);
    if (backend->window_ == nullptr) {
        sdlFailure("The window could not be made");
    }
    if (!software) {
        backend->renderer_ =
            SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (backend->renderer_ == nullptr) {
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (backend->renderer_ == nullptr) {
        sdlFailure("The renderer could not be made");
    }
    // The software renderer claims vsync in its flags but does not wait for the display.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(backend->renderer_, &info) == 0) {
        backend->vsync_ =
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    backend->vsync_ = backend->vsync_ || framesPacedByPlatform();
    keepLargeBlocksMapped();
    SdlPainter::Options painting{options.artDir,
                                 options.rasterBudgetBytes,
                                 options.rasterWorkers < 0 ? defaultWorkers() : options.rasterWorkers,
                                 options.rasterCacheDir,
                                 true,
                                 true};
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // SDL's software renderer draws into the window's own surface.
        painting.softwareTarget = [window = backend->window_] { return SDL_GetWindowSurface(window); };
    }
    backend->painter_ = std::make_unique<SdlPainter>(backend->renderer_, std::move(painting));
    if (!options.coverArt.empty()) {
        backend->coverArt_ = spriteAsset(options.coverArt);
    }
    if (!options.coverSpinner.empty()) {
        backend->coverSpinner_ = spriteAsset(options.coverSpinner);
    }
    backend->coverSpinnerSize_ = options.coverSpinnerSize;
    backend->coverColor_ = options.coverColor;
    backend->coverLimit_ = options.coverLimitSeconds;
    backend->sceneArt_ = SceneArtPlans(
        options.rasterCacheDir.empty() ? std::filesystem::path() : std::filesystem::path(options.rasterCacheDir) / "scenes",
        options.sceneArtDir);
    if (options.fullscreen) {
        backend->toggleFullscreen();
    }
    return backend;
}

std::unique_ptr<Backend> Backend::createHeadless(const Options& options)
{
    std::unique_ptr<Backend> backend(new Backend());
    glm::ivec2 logical = glm::ivec2(Camera::screenSize);
    // The software renderer on a surface needs no video driver, so no display and no dummy driver.
    backend->offscreen_ =
        SDL_CreateRGBSurfaceWithFormat(0, logical.x, logical.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (backend->offscreen_ == nullptr) {
        sdlFailure("The offscreen surface could not be made");
    }
    backend->renderer_ = SDL_CreateSoftwareRenderer(backend->offscreen_);
    if (backend->renderer_ == nullptr) {
        sdlFailure("The offscreen renderer could not be made");
    }
    keepLargeBlocksMapped();
    backend->completeFrames_ = options.completeFrames;
    // Previews would only be waited past when every frame waits for its full rasters.
    SdlPainter::Options painting{options.artDir,
                                 options.rasterBudgetBytes,
                                 options.rasterWorkers < 0 ? defaultWorkers() : options.rasterWorkers,
                                 options.rasterCacheDir,
                                 !options.completeFrames,
                                 !options.completeFrames,
                                 !options.completeFrames};
    painting.softwareTarget = [surface = backend->offscreen_] { return surface; };
    backend->painter_ = std::make_unique<SdlPainter>(backend->renderer_, std::move(painting));
    return backend;
}

Backend::~Backend()
{
    painter_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (offscreen_ != nullptr) {
        SDL_FreeSurface(offscreen_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Backend::attach(Engine& engine)
{
    Renderer::of(engine).setPainter(painter_.get());
    Log* log = &engine.log();
    painter_->setWarningSink([log](const std::string& message) { log->warning(message); });
    if (headless() && completeFrames_ && engine.subsystem<FrameSettler>() == nullptr) {
        engine.addSubsystem<FrameSettler>(*this, engine);
    }
    if (!headless()) {
        AudioSystem::of(engine).setOutput(SdlMixerOutput::openInBackground(engine.log()));
    }
}

const char* Backend::toggleFullscreen()
{
    if (!fullscreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        ownFullscreen_ = !windowManagerRunning(window_);
        if (ownFullscreen_) {
            // With nobody to carry out the fullscreen request, SDL would take the display's size for
            // the window's while the window keeps its own: cover the display ourselves instead.
            SDL_Rect bounds{0, 0, windowed_.w, windowed_.h};
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        fullscreen_ = true;
        return ownFullscreen_ ? "Fullscreen: covering the display (no window manager)"
                              : "Fullscreen: asked of the window manager";
    }
    if (ownFullscreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    // Asked again in every case, so SDL's idea of the size and the window's agree afterwards.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    fullscreen_ = false;
    return "Fullscreen off";
}

glm::vec2 Backend::screenPoint(int x, int y) const
{
    // Mouse positions come in window points; the output may have more pixels (high DPI).
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    glm::vec2 output{float(outputWidth), float(outputHeight)};
    glm::vec2 density(windowWidth > 0 ? output.x / float(windowWidth) : 1.0f,
                      windowHeight > 0 ? output.y / float(windowHeight) : 1.0f);
    return Letterbox::fit(output).toLogical(glm::vec2(float(x), float(y)) * density);
}

void Backend::touchEvent(Input& input, const SDL_TouchFingerEvent& touch)
{
    // The engine's fingers are small numbers, the lowest free one for each new touch, so the first
    // finger down is finger 0 like the mouse.
    auto slot = std::find(fingers_.begin(), fingers_.end(), touch.fingerId);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    glm::vec2 point = screenPoint(int(touch.x * float(width)), int(touch.y * float(height)));
    if (touch.type == SDL_FINGERDOWN) {
        if (slot != fingers_.end() || covered_) {
            return;
        }
        slot = std::find(fingers_.begin(), fingers_.end(), noFinger);
        if (slot == fingers_.end()) {
            slot = fingers_.insert(fingers_.end(), touch.fingerId);
        }
        *slot = touch.fingerId;
        input.fingerDown(int(slot - fingers_.begin()), point);
        return;
    }
    if (slot == fingers_.end()) {
        return;
    }
    int finger = int(slot - fingers_.begin());
    if (touch.type == SDL_FINGERMOTION) {
        input.fingerMove(finger, point);
    } else {
        input.fingerUp(finger, point);
        *slot = noFinger;
    }
}

bool Backend::pumpEvents(Engine& engine)
{
    if (headless()) {
        return true;
    }
    Input& input = Input::of(engine);
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            touchEvent(input, event.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Nothing under the cover is shown, so nothing there is pressed. Touches come as fingers
            // above; the mouse events SDL makes from them are left out.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            if (event.button.button == SDL_BUTTON_LEFT && !covered_) {
                input.pointerDown(screenPoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            input.pointerMove(screenPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.pointerUp(screenPoint(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input.backKeyReleased();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                engine.log().debug(toggleFullscreen());
            } else if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
                captureRequested_ = true;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised_ = false;
                break;
            default:
                break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            break;
        default:
            break;
        }
    }
    paused_ = minimised_ || !focused_;
    return running;
}

void Backend::coverUnsettledScene(Engine& engine)
{
    covered_ = false;
    if (headless()) {
        return;
    }
    int scene = engine.scenes().activeIndex();
    if (scene != shownScene_) {
        shownScene_ = scene;
        sceneShownAt_ = engine.time();
        settling_ = true;
    }
    if (!settling_) {
        return;
    }
    if (!painter_->frameIncomplete() || engine.time() - sceneShownAt_ > coverLimit_) {
        settling_ = false;
        return;
    }
    ScreenRect screen{0.0f, 0.0f, Camera::screenSize.x, Camera::screenSize.y};
    painter_->fillRect(screen, coverColor_);
    if (coverArt_) {
        painter().drawSprite(*coverArt_, screen, Color::white());
    }
    if (coverSpinner_) {
        // One turn every 1.2 s, clockwise, like the scenes' own loading ring.
        float degrees = -static_cast<float>(std::fmod(engine.time() / 1.2, 1.0)) * 360.0f;
        float size = coverSpinnerSize_;
        ScreenRect ring{(screen.width - size) * 0.5f, (screen.height - size) * 0.5f, size, size};
        painter().drawSprite(*coverSpinner_, ring, Color::white(), degrees);
    }
    covered_ = true;
}

void Backend::prepareUpcomingScene(Engine& engine)
{
    float scale = painter_->pixelScale();
    if (headless() || !(scale > 0.0f)) {
        return;
    }
    int shown = engine.scenes().activeIndex();
    if (shown == shownScene_ && !settling_ && sceneArtNoted_.insert(shown).second) {
        std::vector<SceneArtPlans::Piece> pieces;
        for (const auto& drawn : painter_->art().drawnThisFrame()) {
            pieces.push_back({drawn.id, float(drawn.width) / scale, float(drawn.height) / scale});
        }
        sceneArt_.note(shown, std::move(pieces));
    }
    std::optional<int> next = engine.scenes().upcoming();
    if (!next || *next == shown) {
        return;
    }
    if (const auto* plan = sceneArt_.find(*next)) {
        for (const auto& piece : *plan) {
            painter_->art().prepare(piece.id, std::max(1, int(std::lround(piece.width * scale))),
                                    std::max(1, int(std::lround(piece.height * scale))));
        }
    }
}

void Backend::present()
{
    painter_->flush();
    SDL_RenderPresent(renderer_);
}

void Backend::redraw(Engine& engine)
{
    if (auto* renderer = engine.subsystem<Renderer>();
        renderer != nullptr && renderer->painter() == painter_.get()) {
        painter_->setRedrawing(true);
        renderer->render();
        painter_->setRedrawing(false);
    }
    settle(engine);
}

bool Backend::settle(Engine& engine)
{
    bool drewAgain = false;
    // Each round finishes what the last drawing queued; sizes first seen in the redraw itself queue
    // once more, so a few rounds reach a frame of exact rasters.
    for (int round = 0; round < 4; ++round) {
        painter_->finishPending();
        auto* renderer = engine.subsystem<Renderer>();
        if (renderer == nullptr || renderer->painter() != painter_.get() || !painter_->frameIncomplete()) {
            break;
        }
        painter_->setRedrawing(true);
        renderer->render();
        painter_->setRedrawing(false);
        drewAgain = true;
    }
    painter_->finishPending();
    return drewAgain;
}

} // namespace eng
