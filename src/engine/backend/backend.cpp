#include "engine/backend/backend.h"

#include "engine/audio/audio_source.h"
#include "engine/backend/sdl_mixer_output.h"
#include "engine/core/failure.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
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

// Large rasters (backgrounds are 8 MB and more) come and go with scenes. glibc raises its mmap threshold
// to the size of a freed mapping, after which such blocks come from the heap and freeing them rarely
// gives memory back; a fixed threshold keeps every large raster its own mapping, returned the moment it
// is freed. Below it, the renderer's per-frame temporaries stay cheap heap blocks.
void keepLargeBlocksMapped()
{
#ifdef __GLIBC__
    static bool done = [] { return mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1; }();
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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(backend->renderer_, &info) == 0) {
        backend->vsync_ =
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    SDL_RenderSetLogicalSize(backend->renderer_, logical.x, logical.y);
    keepLargeBlocksMapped();
    backend->painter_ = std::make_unique<SdlPainter>(
        backend->renderer_,
        SdlPainter::Options{options.artDir, options.rasterBudgetBytes,
                            options.rasterWorkers < 0 ? defaultWorkers() : options.rasterWorkers,
                            options.rasterCacheDir, true, true});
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
    backend->painter_ = std::make_unique<SdlPainter>(
        backend->renderer_,
        SdlPainter::Options{options.artDir, options.rasterBudgetBytes,
                            options.rasterWorkers < 0 ? defaultWorkers() : options.rasterWorkers,
                            options.rasterCacheDir, !options.completeFrames, !options.completeFrames});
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
        AudioSystem::of(engine).setOutput(SdlMixerOutput::open(engine.log()));
    }
}

void Backend::toggleFullscreen()
{
    bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
        case SDL_MOUSEBUTTONDOWN:
            // With a logical size set, SDL already gives logical screen coordinates.
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.pointerDown({float(event.button.x), float(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            input.pointerMove({float(event.motion.x), float(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.pointerUp({float(event.button.x), float(event.button.y)});
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input.backKeyReleased();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                toggleFullscreen();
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

void Backend::present()
{
    SDL_RenderPresent(renderer_);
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
