#include "harness/presentation.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/backend/backend.h"
#include "engine/backend/png.h"
#include "engine/render/camera.h"
#include "engine/ui/tap_point.h"
#include "platform/device.h"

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
    return options;
}

} // namespace

void attachHeadlessPresentation(ScriptRunner& runner)
{
    // The backend outlives every frame of the run: it is owned by the hooks' shared state.
    auto backend = std::make_shared<std::unique_ptr<eng::Backend>>();
    runner.onHostCreated = [backend](GameHost& host) {
        try {
            *backend = eng::Backend::createHeadless(backendOptions(host.config()));
            (*backend)->attach(host.engine());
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
                   std::optional<double> seconds)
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

    using clock = std::chrono::steady_clock;
    constexpr float fixedFrame = 1.0f / 60.0f;
    double played = 0.0;
    auto last = clock::now();
    while (!quit) {
        if (!backend->pumpEvents(engine)) {
            break;
        }
        if (headless) {
            if (played >= seconds.value_or(10.0)) {
                break;
            }
            host.frame(fixedFrame);
            played += fixedFrame;
            continue;
        }
        auto now = clock::now();
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        if (backend->paused()) {
            // Game time stands still while the window is minimised or unfocused.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            continue;
        }
        if (seconds && played >= *seconds) {
            break;
        }
        host.frame(std::min(elapsed, 0.1f));
        played += std::min(elapsed, 0.1f);
        backend->present();
        if (!backend->vsync()) {
            auto spent = clock::now() - now;
            auto frame = std::chrono::duration<float>(fixedFrame);
            if (spent < frame) {
                std::this_thread::sleep_for(frame - spent);
            }
        }
    }
    return 0;
}

} // namespace harness
