// Frame cost of the world renderer against bare SDL, and how long a scene switch holds the frame loop
// while new art is rasterised. Plain main: each figure is a composite run, not a micro-benchmark.
//
//   render_bench [--frames N] [--art DIR]
//
// Two art sets are measured: generated SVGs (the same every run, so figures compare across changes)
// and, when the game's art is present, the real pieces.

#include "frame_timing.h"

#include "engine/backend/backend.h"
#include "engine/backend/png.h"
#include "engine/backend/svg_raster_cache.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::millisecondsSince;
using bench::Stats;
using bench::statsOf;

// A layer of a girl-like figure: its box in world units relative to the shared anchor at the feet.
struct Layer {
    float width;
    float bottom;
    float top;
    int shapes;
};

const char* const palette[] = {"#ffd6e0", "#f7a8c8", "#c9b6f2", "#a8d8f0", "#b8ecd0",
                               "#ffe9a8", "#ffc9a8", "#e0a0b8", "#fff4f8", "#9ccfe0"};

// Flat pastel shapes with strokes, like the game's art: ellipses and closed cubic paths.
std::string generatedSvg(const Layer& layer, unsigned seed)
{
    std::mt19937 random(seed);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    float w = layer.width * 100.0f;
    float top = -layer.top * 100.0f;
    float h = (layer.top - layer.bottom) * 100.0f;
    char buffer[512];
    std::snprintf(
        buffer, sizeof buffer,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"%.0f %.0f %.0f "
        "%.0f\">\n",
        w, h, -w / 2, top, w, h);
    std::string svg = buffer;
    for (int i = 0; i < layer.shapes; ++i) {
        const char* fill = palette[random() % 10];
        if (i % 3 == 0) {
            std::snprintf(
                buffer, sizeof buffer,
                "<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\" stroke=\"#b07090\" "
                "stroke-width=\"3\"/>\n",
                uniform(-w * 0.3f, w * 0.3f), top + uniform(h * 0.2f, h * 0.8f), uniform(w * 0.05f, w * 0.3f),
                uniform(h * 0.05f, h * 0.3f), fill);
        } else {
            float cx = uniform(-w * 0.25f, w * 0.25f);
            float cy = top + uniform(h * 0.25f, h * 0.75f);
            float rx = uniform(w * 0.08f, w * 0.25f);
            float ry = uniform(h * 0.08f, h * 0.25f);
            std::snprintf(
                buffer, sizeof buffer,
                "<path d=\"M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z\" "
                "fill=\"%s\" stroke=\"#b07090\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n",
                cx - rx, cy, cx - rx, cy - ry * 1.3f, cx + rx, cy - ry * 1.3f, cx + rx, cy, cx + rx,
                cy + ry * 1.3f, cx - rx, cy + ry * 1.3f, cx - rx, cy, fill);
        }
        svg += buffer;
    }
    svg += "</svg>\n";
    return svg;
}

// 25 layers sharing the anchor: legs, body, shoes, dress, arms, neck, head, face parts, hair back and front.
const Layer girlLayers[] = {
    {1.2f, 0.0f, 3.3f, 12}, {1.2f, 0.0f, 3.3f, 12}, {2.2f, 2.9f, 5.4f, 20}, {1.4f, 0.0f, 0.6f, 10},
    {1.4f, 0.0f, 0.6f, 10}, {3.0f, 1.8f, 5.2f, 30}, {0.8f, 2.6f, 4.9f, 10}, {0.8f, 2.6f, 4.9f, 10},
    {0.6f, 5.0f, 5.6f, 6},  {2.2f, 5.3f, 7.4f, 24}, {1.4f, 6.1f, 6.6f, 16}, {1.4f, 6.2f, 6.7f, 12},
    {1.4f, 6.4f, 6.8f, 10}, {1.3f, 6.1f, 6.4f, 8},  {0.5f, 5.6f, 5.9f, 6},  {1.6f, 5.8f, 6.2f, 6},
    {3.2f, 3.6f, 7.8f, 34}, {3.0f, 5.9f, 7.9f, 34}, {1.2f, 4.6f, 5.3f, 14}, {0.6f, 6.9f, 7.5f, 8},
    {1.5f, 6.5f, 6.9f, 10}, {1.0f, 6.5f, 6.8f, 8},  {2.4f, 4.4f, 5.0f, 14}, {1.0f, 3.0f, 3.6f, 10},
    {3.4f, 3.0f, 8.0f, 20},
};

std::vector<std::string> writeGeneratedArt(const std::filesystem::path& artDir, const std::string& prefix,
                                           int count, unsigned seed)
{
    std::filesystem::create_directories(artDir / prefix);
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        Layer layer = girlLayers[i % 25];
        std::string id = prefix + "/" + std::to_string(i);
        std::ofstream(artDir / (id + ".svg")) << generatedSvg(layer, seed + unsigned(i) * 7919u);
        ids.push_back(id);
    }
    return ids;
}

// A headless backend with an engine, a camera and a set of sprites at the shared anchor.
struct Scene {
    std::unique_ptr<eng::Backend> backend;
    eng::Engine engine;
    std::vector<eng::GameObject*> objects;

    Scene(const std::string& artDir, int workers)
    {
        eng::Backend::Options options;
        options.artDir = artDir;
        options.rasterWorkers = workers;
        backend = eng::Backend::createHeadless(options);
        backend->attach(engine);
        eng::Engine::BuildScope scope(engine);
        auto& camera = engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.add<eng::Camera>();
    }

    void show(const std::vector<std::string>& ids)
    {
        for (auto* object : objects) {
            engine.destroy(*object);
        }
        objects.clear();
        eng::Engine::BuildScope scope(engine);
        int order = 0;
        for (const auto& id : ids) {
            auto& object = engine.create(id);
            auto& renderer = object.add<eng::SpriteRenderer>();
            renderer.sprite = eng::spriteAsset(id);
            renderer.sortingOrder = order++;
            object.setPosition({0.0f, -3.8f, 0.0f});
            // Pieces taller than the screen (backgrounds) are shown screen-sized, as a scene would.
            if (auto metrics = backend->painter().metrics(*renderer.sprite)) {
                float fit = std::min(1.0f, 10.0f / metrics->sizeUnits.y);
                object.setLocalScale({fit, fit, 1.0f});
                if (fit < 1.0f) {
                    object.setPosition({0.0f, 0.0f, 0.0f});
                }
            }
            objects.push_back(&object);
        }
    }
};

struct FrameCosts {
    Stats renderer;
    Stats bareSdl;
    std::size_t pixels = 0;
    double captureMs = 0.0;
    double pngMs = 0.0;
    std::uintmax_t pngBytes = 0;
};

FrameCosts frameCosts(const std::string& artDir, const std::vector<std::string>& ids, int frames)
{
    FrameCosts costs;
    Scene scene(artDir, 0);
    scene.show(ids);
    scene.engine.frame(1.0f / 60.0f);
    scene.backend->settle(scene.engine);
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        scene.engine.frame(1.0f / 60.0f);
        scene.backend->present();
        samples.push_back(millisecondsSince(start));
    }
    costs.renderer = statsOf(samples);

    scene.engine.frame(1.0f / 60.0f);
    auto captureStart = Clock::now();
    auto image = scene.backend->captureScreen();
    costs.captureMs = millisecondsSince(captureStart);
    auto png = std::filesystem::temp_directory_path() /
               ("tovisna-render-bench-" + std::to_string(::getpid()) + ".png");
    auto pngStart = Clock::now();
    if (image && eng::savePng(*image, png.string())) {
        costs.pngMs = millisecondsSince(pngStart);
        costs.pngBytes = std::filesystem::file_size(png);
        std::filesystem::remove(png);
    }

    // The same pictures, rasterised once at the same sizes and drawn by SDL alone.
    bench::BareSdlFrame bare(*scene.backend, scene.engine);
    costs.pixels = bare.pixels();
    costs.bareSdl = bare.time(frames);
    return costs;
}

struct SwitchCost {
    double switchFrameMs = 0.0; // the frame in which the new sprites first draw
    double worstFrameMs = 0.0;  // of every frame until the scene is complete
    double untilCompleteMs = 0.0;
    int framesUntilComplete = 0;
    double firstShownMs = 0.0;   // until every new sprite shows, at least as a preview
    double settledFrameMs = 0.0; // the new scene's own frame cost once complete
};

// How many of the scene's sprites have some raster to draw with (exact or preview).
std::size_t drawnCount(Scene& scene)
{
    std::size_t count = 0;
    auto& cache = scene.backend->sdlPainter().art();
    for (const auto* object : scene.objects) {
        auto* renderer = object->get<eng::SpriteRenderer>();
        count += cache.hasAny(renderer->sprite->id) ? 1 : 0;
    }
    return count;
}

// Shows `before`, then switches to `after` (never drawn before) and runs paced 60 Hz frames until every
// sprite has its exact raster.
SwitchCost sceneSwitch(const std::string& artDir, const std::vector<std::string>& before,
                       const std::vector<std::string>& after, int workers)
{
    Scene scene(artDir, workers);
    scene.show(before);
    scene.engine.frame(1.0f / 60.0f);
    scene.backend->settle(scene.engine);
    for (int i = 0; i < 5; ++i) {
        scene.engine.frame(1.0f / 60.0f);
    }
    scene.show(after);
    SwitchCost cost;
    auto switchStart = Clock::now();
    auto& painter = scene.backend->sdlPainter();
    for (int frame = 0; frame < 2000; ++frame) {
        auto start = Clock::now();
        scene.engine.frame(1.0f / 60.0f);
        scene.backend->present();
        double ms = millisecondsSince(start);
        if (frame == 0) {
            cost.switchFrameMs = ms;
        }
        cost.worstFrameMs = std::max(cost.worstFrameMs, ms);
        if (std::getenv("RENDER_BENCH_TRACE") != nullptr) {
            std::printf("  frame %d: %.1f ms, %zu rasterised, %zu pending\n", frame, ms,
                        painter.art().rasterised(), painter.art().pending());
        }
        ++cost.framesUntilComplete;
        if (cost.firstShownMs == 0.0 && drawnCount(scene) == after.size()) {
            cost.firstShownMs = millisecondsSince(switchStart);
        }
        if (!painter.frameIncomplete() && painter.art().pending() == 0) {
            break;
        }
        // Pace like a 60 Hz display, so the raster workers share the cores as they would in play.
        double left = 1000.0 / 60.0 - ms;
        if (left > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        }
    }
    cost.untilCompleteMs = millisecondsSince(switchStart);
    std::vector<double> settled;
    for (int i = 0; i < 10; ++i) {
        auto start = Clock::now();
        scene.engine.frame(1.0f / 60.0f);
        settled.push_back(millisecondsSince(start));
    }
    cost.settledFrameMs = statsOf(settled).median;
    return cost;
}

void report(const char* title, const std::string& artDir, const std::vector<std::string>& stack,
            const std::vector<std::string>& fresh, int frames)
{
    std::printf("\n== %s: %zu-layer stack, switch to %zu new sprites\n", title, stack.size(), fresh.size());
    FrameCosts costs = frameCosts(artDir, stack, frames);
    std::printf("frame, renderer + painter : mean %6.2f ms  median %6.2f  p95 %6.2f   (%.1f Mpx blitted)\n",
                costs.renderer.mean, costs.renderer.median, costs.renderer.p95, costs.pixels / 1e6);
    std::printf("frame, bare SDL blits      : mean %6.2f ms  median %6.2f  p95 %6.2f\n", costs.bareSdl.mean,
                costs.bareSdl.median, costs.bareSdl.p95);
    std::printf("capture %.1f ms, PNG encode %.1f ms (%.0f KiB)\n", costs.captureMs, costs.pngMs,
                double(costs.pngBytes) / 1024.0);
    for (int workers : {0, 1, 2}) {
        SwitchCost cost = sceneSwitch(artDir, stack, fresh, workers);
        std::printf(
            "scene switch, %d raster worker%s: switch frame %7.1f ms, worst frame %6.1f ms (new scene's "
            "own frame %5.1f ms); all shown after %7.1f ms, all sharp after %7.1f ms (%d frames)\n",
            workers, workers == 1 ? " " : "s", cost.switchFrameMs, cost.worstFrameMs, cost.settledFrameMs,
            cost.firstShownMs, cost.untilCompleteMs, cost.framesUntilComplete);
    }
}

std::vector<std::string> realArt(const std::filesystem::path& artDir, const std::vector<std::string>& folders)
{
    std::vector<std::string> ids;
    for (const auto& folder : folders) {
        if (!std::filesystem::is_directory(artDir / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(artDir / folder)) {
            if (entry.path().extension() == ".svg") {
                auto relative = std::filesystem::relative(entry.path(), artDir).replace_extension("");
                ids.push_back(relative.generic_string());
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 200;
#ifdef TOVISNA_ASSET_DIR
    std::filesystem::path gameArt = std::filesystem::path(TOVISNA_ASSET_DIR) / "art";
#else
    std::filesystem::path gameArt;
#endif
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--frames") {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (flag == "--art") {
            gameArt = argv[i + 1];
        }
    }

    auto scratch =
        std::filesystem::temp_directory_path() / ("tovisna-render-bench-" + std::to_string(::getpid()));
    auto stack = writeGeneratedArt(scratch, "stack", 25, 1);
    auto fresh = writeGeneratedArt(scratch, "fresh", 60, 100000);
    std::printf("headless 1080x1920 software renderer; %d frames per frame-time figure\n", frames);
    report("generated art", scratch.string(), stack, fresh, frames);

    if (!gameArt.empty() && std::filesystem::is_directory(gameArt)) {
        // The dressed girl from the game's own pieces, then a switch to everything else (backgrounds, UI,
        // the other items).
        auto girl = realArt(gameArt, {"girl", "makeup", "hair/plain/a", "boutique/dress", "boutique/shoe",
                                      "boutique/necklace"});
        if (girl.size() > 25) {
            girl.resize(25);
        }
        // One background, as a scene has, then its UI and items.
        auto others = realArt(gameArt, {"bg/1", "ui", "map", "shell", "hair", "boutique", "makeup"});
        auto background = realArt(gameArt, {"bg"});
        if (!background.empty()) {
            others.insert(others.begin(), background.front());
        }
        std::erase_if(others, [&](const std::string& id) {
            return std::find(girl.begin(), girl.end(), id) != girl.end();
        });
        if (others.size() > 60) {
            others.resize(60);
        }
        if (!girl.empty() && !others.empty()) {
            report("game art", gameArt.string(), girl, others, frames);
        }
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
