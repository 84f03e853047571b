#include "harness/presentation.h"

#include "engine/backend/backend.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/png.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/tap_point.h"
#include "harness/dump.h"
#include "harness/frame_log.h"
#include "harness/recorder.h"
#include "platform/ads/ad_networks.h"
#include "platform/device.h"
#include "platform/pictures.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

namespace harness {

namespace {

std::string assetDir()
{
    if (const char* overridden = std::getenv("TOVISNA_ASSETS");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return TOVISNA_ASSET_DIR;
}

// Rasters kept between runs: TOVISNA_CACHE_DIR when set (empty turns the cache off; tests point it at a
// folder of their own), else the user's cache folder.
std::string rasterCacheDir()
{
    if (const char* overridden = std::getenv("TOVISNA_CACHE_DIR"); overridden != nullptr) {
        return overridden;
    }
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        return (std::filesystem::path(xdg) / "tovisna" / "raster").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".cache" / "tovisna" / "raster").string();
    }
    return {};
}

eng::Backend::Options backendOptions(const content::Config& config)
{
    eng::Backend::Options options;
    options.artDir = assetDir() + "/art";
    options.sceneArtDir = assetDir() + "/scene-art";
    options.rasterCacheDir = rasterCacheDir();
    options.title = config.text("appTitle");
    options.coverArt = "shell/loading";
    options.coverSpinner = "shell/spinner";
    return options;
}

} // namespace

void settleCaptures(eng::Engine& engine, eng::Backend& backend)
{
    platform::Pictures::of(engine).setCapturer([&engine, &backend] {
        backend.settle(engine);
        auto& renderer = eng::Renderer::of(engine);
        const std::vector<std::string> overlays{"ad banner", "ads", "share sheet"};
        // None of them in the frame: the frame as drawn is the game alone, and needs no redrawing.
        if (std::none_of(overlays.begin(), overlays.end(),
                         [&](const std::string& pass) { return renderer.drewInLastFrame(pass); })) {
            return backend.captureScreen();
        }
        renderer.setLeftOut(overlays);
        backend.redraw(engine);
        auto image = backend.captureScreen();
        renderer.setLeftOut({});
        backend.redraw(engine);
        return image;
    });
}

namespace {
// Pictures of the window the player asked for (F12), written on a worker into <data>/captures.
class WindowCaptures {
public:
    explicit WindowCaptures(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void take(eng::Backend& backend, eng::Engine& engine)
    {
        backend.settle(engine);
        auto image = backend.captureWindow();
        if (!image) {
            engine.log().warning("Window capture failed");
            return;
        }
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
        std::string path = (folder_ / ("window-" + std::to_string(++count_) + ".png")).string();
        std::string size = std::to_string(image->width) + "x" + std::to_string(image->height);
        pending_.push_back({eng::savePngAsync(image, path), path + " " + size});
    }

    // Logs each capture once its file is complete.
    void poll(eng::Engine& engine)
    {
        std::erase_if(pending_, [&engine](Pending& pending) {
            if (pending.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return false;
            }
            if (pending.done.get()) {
                engine.log().debug("Window captured: " + pending.what);
            } else {
                engine.log().warning("Window capture not saved: " + pending.what);
            }
            return true;
        });
    }

private:
    struct Pending {
        std::future<bool> done;
        std::string what;
    };
    std::filesystem::path folder_;
    int count_ = 0;
    std::vector<Pending> pending_;
};

// Test hook: SIGUSR1 asks for a dump of the state, written between frames.
std::atomic<int> stateRequests{0};
static_assert(std::atomic<int>::is_always_lock_free);
void requestState(int)
{
    stateRequests.fetch_add(1);
}

void writeState(eng::Engine& engine, const eng::Backend& backend, const std::filesystem::path& folder,
                int number)
{
    nlohmann::json state = dumpState(engine);
    state["covered"] = backend.covered();
    // A full-screen ad over the game, and where its close control is taken once it may be closed.
    auto* ads = engine.subsystem<platform::AdNetworks>();
    if (const auto* ad = ads != nullptr ? ads->shownAd() : nullptr) {
        auto close = platform::AdNetworks::closeControl().center();
        state["ad"] = {{"rewarded", ad->format == platform::AdFormat::Rewarded},
                       {"closable", ad->closable},
                       {"finished", ad->finished},
                       {"close", {{"x", close.x}, {"y", close.y}}}};
    }
    // <folder>/ask names objects (one path a line) to be told where a finger would tap them now.
    std::ifstream ask(folder / "ask");
    for (std::string path; std::getline(ask, path);) {
        std::string why = "is not there";
        eng::GameObject* object = engine.find(path);
        auto point = object != nullptr ? eng::tapPoint(engine, *object, why) : std::nullopt;
        state["taps"][path] =
            point ? nlohmann::json{{"x", point->x}, {"y", point->y}} : nlohmann::json{{"why", why}};
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    auto file = folder / ("state-" + std::to_string(number) + ".json");
    auto partial = file;
    partial += ".part";
    std::ofstream(partial) << state.dump();
    std::filesystem::rename(partial, file, ignored);
}

// Shows the game in the window: events, the game's frame with the real time since the last one, the
// cover of a scene whose art is not ready, pictures the player asked for, present, and pacing to 60 Hz
// where present does not wait for the display.
class WindowFrames {
public:
    WindowFrames(GameHost& host, eng::Backend& backend, FrameLog* frameLog, std::filesystem::path captures)
        : host_(host), backend_(backend), frameLog_(frameLog), captures_(std::move(captures))
    {
    }

    // False once the player closed the window.
    bool pumpEvents() { return backend_.pumpEvents(host_.engine()); }
    // Test hook: game time stops once this much of it has passed.
    void holdAt(std::optional<double> seconds) { holdAt_ = seconds; }
    bool paused() const { return backend_.paused(); }

    // One frame; returns the game time it advanced (the first frame counts one 60 Hz frame).
    float frame()
    {
        auto now = clock::now();
        float elapsed = started_ ? std::chrono::duration<float>(now - last_).count() : fixedFrame;
        float step = std::min(elapsed, 0.1f);
        last_ = now;
        started_ = true;
        eng::Engine& engine = host_.engine();
        if (holdAt_ && played_ >= *holdAt_) {
            if (!held_) {
                engine.log().debug("Game time held at " + std::to_string(played_) + " s (test option)");
                held_ = true;
            }
            step = 0.0f;
        }
        played_ += step;
        if (frameLog_ != nullptr) {
            frameLog_->frameStarted();
        }
        host_.frame(step);
        backend_.coverUnsettledScene(engine);
        backend_.prepareUpcomingScene(engine);
        if (backend_.takeCaptureRequest()) {
            captures_.take(backend_, engine);
        }
        captures_.poll(engine);
        backend_.present();
        if (frameLog_ != nullptr) {
            frameLog_->framePresented(engine, backend_.covered());
        }
        if (!backend_.vsync()) {
            auto spent = clock::now() - now;
            auto frame = std::chrono::duration<float>(fixedFrame);
            if (spent < frame) {
                std::this_thread::sleep_for(frame - spent);
            }
        }
        return step;
    }

    // While the window is minimised or unfocused game time stands still; the clock restarts after.
    void idle()
    {
        eng::idleWhilePaused();
        last_ = clock::now();
    }

private:
    using clock = std::chrono::steady_clock;
    static constexpr float fixedFrame = 1.0f / 60.0f;

    GameHost& host_;
    eng::Backend& backend_;
    FrameLog* frameLog_;
    WindowCaptures captures_;
    bool started_ = false;
    clock::time_point last_;
    std::optional<double> holdAt_;
    double played_ = 0.0;
    bool held_ = false;
};

// The window (or, headless, the offscreen renderer) for a run; null with a message when SDL refuses.
std::unique_ptr<eng::Backend> openBackend(const content::Config& config, bool headless)
{
    try {
        return headless ? eng::Backend::createHeadless(backendOptions(config))
                        : eng::Backend::createWindow(backendOptions(config));
    } catch (const std::exception& error) {
        std::cerr << "tovisna: cannot open the " << (headless ? "offscreen renderer" : "window") << ": "
                  << error.what() << "\n";
        return nullptr;
    }
}

// The run's log goes to stderr and to <data>/tovisna.log.
void logToFile(eng::Engine& engine, const std::filesystem::path& dataDir)
{
    auto logFile = std::make_shared<std::ofstream>(dataDir / "tovisna.log", std::ios::trunc);
    engine.log().addSink([logFile](const eng::LogLine& line) {
        std::cerr << line.text << "\n";
        *logFile << eng::channelName(line.channel) << ": " << line.text << "\n";
        logFile->flush();
    });
}

// What the game asks of the device: quitting, and in the window keeping the screen awake.
void connectDevice(eng::Engine& engine, bool headless, bool& quit)
{
    auto& device = platform::Device::of(engine);
    device.applyQuit = [&quit] { quit = true; };
    if (!headless) {
        device.applySleepTimeout = [](int timeout) {
            if (timeout == platform::Device::neverSleep) {
                SDL_DisableScreenSaver();
            } else {
                SDL_EnableScreenSaver();
            }
        };
    }
}

// Seeds the game with a fresh number and records the session into `file` as a replayable script.
bool startRecording(eng::Engine& engine, const std::filesystem::path& file)
{
    // `seed` in a script takes a non-negative int.
    auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
    engine.random().seed(seed);
    if (!engine.addSubsystem<SessionRecorder>(engine, file, seed).good()) {
        std::cerr << "tovisna: cannot write the recording to " << file.string() << "\n";
        return false;
    }
    return true;
}

// Headless without a script: fixed frames until `seconds` of game time (10 s by default) or a quit.
void runHeadlessFrames(GameHost& host, FrameLog* frameLog, double seconds, const bool& quit)
{
    constexpr float fixedFrame = 1.0f / 60.0f;
    for (double played = 0.0; !quit && played < seconds; played += fixedFrame) {
        if (frameLog != nullptr) {
            frameLog->frameStarted();
        }
        host.frame(fixedFrame);
        if (frameLog != nullptr) {
            frameLog->framePresented(host.engine());
        }
    }
}

// The window until the player closes it, the game quits or `seconds` of game time have passed. With
// `writeStateNumber`, each state asked for by SIGUSR1 is written (numbered from 1) between frames.
// Everything the frames use is owned by `run`, which the loop keeps: in the browser the frame loop
// goes on after the caller's stack is gone.
template <class Run> void runWindowFrames(std::shared_ptr<Run> run, std::optional<double> seconds)
{
    double played = 0.0;
    int statesWritten = 0;
    // One pass per frame; false ends the run. The platform decides who calls it: a plain loop on the
    // desktop, the page's animation frames in the browser.
    eng::runFrameLoop([run, seconds, played, statesWritten]() mutable -> bool {
        WindowFrames& frames = *run->frames;
        if (run->quit || !frames.pumpEvents()) {
            return false;
        }
        while (run->writeStateNumber && statesWritten < stateRequests.load()) {
            run->writeStateNumber(++statesWritten);
        }
        if (frames.paused()) {
            frames.idle();
            return true;
        }
        if (seconds && played >= *seconds) {
            return false;
        }
        played += frames.frame();
        return true;
    });
}

// The screenshot and tap hooks a script run needs from the renderer.
ScriptHooks rendererHooks(ScriptRunner& runner, std::shared_ptr<std::unique_ptr<eng::Backend>> backend)
{
    ScriptHooks hooks;
    hooks.tapPoint = [&runner](eng::GameObject& object, std::string& why) {
        return eng::tapPoint(runner.host().engine(), object, why);
    };
    hooks.screenshot = [backend, &runner](const std::filesystem::path& file) -> std::optional<std::string> {
        if (!*backend) {
            return "this run has no renderer";
        }
        (*backend)->settle(runner.host().engine());
        auto image = (*backend)->captureScreen();
        std::string error;
        if (!image || !eng::savePng(*image, file.string(), &error)) {
            return error.empty() ? std::string("the frame could not be captured") : error;
        }
        return std::nullopt;
    };
    return hooks;
}

} // namespace

void attachHeadlessPresentation(ScriptRunner& runner, FrameLog* frameLog)
{
    // The backend outlives every frame of the run: it is owned by the hooks' shared state.
    auto backend = std::make_shared<std::unique_ptr<eng::Backend>>();
    runner.onHostCreated = [backend](GameHost& host) {
        try {
            *backend = eng::Backend::createHeadless(backendOptions(host.config()));
            (*backend)->attach(host.engine());
            settleCaptures(host.engine(), **backend);
        } catch (const std::exception& error) {
            std::cerr << "tovisna: no offscreen renderer (" << error.what() << "); screenshots are off\n";
        }
    };
    ScriptHooks hooks = rendererHooks(runner, backend);
    if (frameLog != nullptr) {
        hooks.mark = [frameLog](const std::string& text) { frameLog->mark(text); };
        hooks.frame = [&runner, frameLog] {
            frameLog->frameStarted();
            runner.host().frame(ScriptRunner::frameTime);
            frameLog->framePresented(runner.engine());
            return ScriptRunner::frameTime;
        };
    }
    runner.setHooks(std::move(hooks));
}

bool attachWindowPresentation(ScriptRunner& runner, const content::Config& config, FrameLog* frameLog)
{
    // Opened before the script runs, so a missing display is an error of the run rather than of a line.
    auto backend = std::make_shared<std::unique_ptr<eng::Backend>>(openBackend(config, false));
    if (!*backend) {
        return false;
    }
    auto frames = std::make_shared<std::unique_ptr<WindowFrames>>();
    runner.onHostCreated = [backend, frames, frameLog](GameHost& host) {
        (*backend)->attach(host.engine());
        settleCaptures(host.engine(), **backend);
        *frames = std::make_unique<WindowFrames>(host, **backend, frameLog, host.dataDir() / "captures");
    };
    ScriptHooks hooks = rendererHooks(runner, backend);
    if (frameLog != nullptr) {
        hooks.mark = [frameLog](const std::string& text) { frameLog->mark(text); };
    }
    // Nothing under the loading cover is shown, so nothing there can be tapped.
    hooks.tapPoint = [&runner, backend](eng::GameObject& object,
                                        std::string& why) -> std::optional<glm::vec2> {
        if ((*backend)->covered()) {
            why = "the window shows the loading cover";
            return std::nullopt;
        }
        return eng::tapPoint(runner.host().engine(), object, why);
    };
    // The script stands in for the player, so a window without focus does not stop its clock.
    hooks.frame = [frames] {
        if (!(*frames)->pumpEvents()) {
            throw std::runtime_error("the window was closed");
        }
        return (*frames)->frame();
    };
    runner.setHooks(std::move(hooks));
    return true;
}

int runInteractive(const std::filesystem::path& dataDir, const content::Config& config, bool headless,
                   std::optional<double> seconds, std::optional<std::filesystem::path> recordFile,
                   FrameLog* frameLog, const TestHooks& test)
{
    // What the frames use lives on the heap (see runWindowFrames).
    struct Run {
        Run(const std::filesystem::path& dataDir, const content::Config& config) : host(dataDir, config) {}
        GameHost host;
        std::unique_ptr<eng::Backend> backend;
        bool quit = false;
        std::optional<WindowFrames> frames;
        std::optional<std::filesystem::path> stateDir;
        std::function<void(int)> writeStateNumber;
    };
    auto run = std::make_shared<Run>(dataDir, config);
    eng::Engine& engine = run->host.engine();
    run->backend = openBackend(config, headless);
    if (!run->backend) {
        return 1;
    }
    logToFile(engine, dataDir);
    run->backend->attach(engine);
    settleCaptures(engine, *run->backend);
    connectDevice(engine, headless, run->quit);
    run->host.start(!headless);
    if (recordFile && !startRecording(engine, *recordFile)) {
        return 1;
    }
    if (headless) {
        runHeadlessFrames(run->host, frameLog, seconds.value_or(10.0), run->quit);
    } else {
        run->frames.emplace(run->host, *run->backend, frameLog, dataDir / "captures");
        run->frames->holdAt(test.holdTime);
        if (test.stateDir) {
            std::signal(SIGUSR1, requestState);
            run->stateDir = test.stateDir;
            Run* state = run.get();
            run->writeStateNumber = [state](int number) {
                writeState(state->host.engine(), *state->backend, *state->stateDir, number);
            };
        }
        runWindowFrames(run, seconds);
    }
    return 0;
}

} // namespace harness
