#include "harness/presentation.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <future>
#include <thread>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/png.h"
#include "engine/render/camera.h"
#include "engine/ui/tap_point.h"
#include "harness/recorder.h"
#include "platform/device.h"
#include "platform/pictures.h"

namespace harness {

namespace {

std::string artDir()
{
    if (const char* overridden = std::getenv("TOVISNA_ASSETS"); overridden != nullptr && *overridden != '\0') {
        return std::string(overridden) + "/art";
    }
    return std::string(TOVISNA_ASSET_DIR) + "/art";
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
    options.artDir = artDir();
    options.rasterCacheDir = rasterCacheDir();
    options.title = config.text("appTitle");
    options.coverArt = "shell/loading";
    return options;
}

// The game's captures take the frame with every piece of art finished, as screenshots do.
void settleCaptures(eng::Engine& engine, eng::Backend& backend)
{
    platform::Pictures::of(engine).setCapturer([&engine, &backend] {
        backend.settle(engine);
        return backend.captureScreen();
    });
}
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

} // namespace

void attachHeadlessPresentation(ScriptRunner& runner)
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
    runner.setHooks(std::move(hooks));
}

int runInteractive(const std::filesystem::path& dataDir, const content::Config& config, bool headless,
                   std::optional<double> seconds, std::optional<std::filesystem::path> recordFile)
{
    GameHost host(dataDir, config);
    eng::Engine& engine = host.engine();
    std::unique_ptr<eng::Backend> backend;
    try {
        backend = headless ? eng::Backend::createHeadless(backendOptions(config))
                           : eng::Backend::createWindow(backendOptions(config));
    } catch (const std::exception& error) {
        std::cerr << "tovisna: cannot open the " << (headless ? "offscreen renderer" : "window") << ": "
                  << error.what() << "\n";
        return 1;
    }
    {
        auto logFile = std::make_shared<std::ofstream>(dataDir / "tovisna.log", std::ios::trunc);
        engine.log().addSink([logFile](const eng::LogLine& line) {
            std::cerr << line.text << "\n";
            *logFile << eng::channelName(line.channel) << ": " << line.text << "\n";
            logFile->flush();
        });
    }
    backend->attach(engine);
    settleCaptures(engine, *backend);
    bool quit = false;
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
    host.start(!headless);
    if (recordFile) {
        // `seed` in a script takes a non-negative int.
        auto seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
        engine.random().seed(seed);
        if (!engine.addSubsystem<SessionRecorder>(engine, *recordFile, seed).good()) {
            std::cerr << "tovisna: cannot write the recording to " << recordFile->string() << "\n";
            return 1;
        }
    }
    WindowCaptures captures(dataDir / "captures");

    using clock = std::chrono::steady_clock;
    constexpr float fixedFrame = 1.0f / 60.0f;
    double played = 0.0;
    auto last = clock::now();
    // One pass of the loop per frame; false ends the run. The platform decides who calls it: a plain
    // loop here, the page's animation frames in the browser.
    eng::runFrameLoop([&]() -> bool {
        if (quit || !backend->pumpEvents(engine)) {
            return false;
        }
        if (headless) {
            if (played >= seconds.value_or(10.0)) {
                return false;
            }
            host.frame(fixedFrame);
            played += fixedFrame;
            return true;
        }
        auto now = clock::now();
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        if (backend->paused()) {
            // Game time stands still while the window is minimised or unfocused.
            eng::idleWhilePaused();
            return true;
        }
        if (seconds && played >= *seconds) {
            return false;
        }
        host.frame(std::min(elapsed, 0.1f));
        backend->coverUnsettledScene(engine);
        if (backend->takeCaptureRequest()) {
            captures.take(*backend, engine);
        }
        captures.poll(engine);
        played += std::min(elapsed, 0.1f);
        backend->present();
        if (!backend->vsync()) {
            auto spent = clock::now() - now;
            auto frame = std::chrono::duration<float>(fixedFrame);
            if (spent < frame) {
                std::this_thread::sleep_for(frame - spent);
            }
        }
        return true;
    });
    return 0;
}

} // namespace harness
