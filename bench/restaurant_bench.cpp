// Frame cost of the restaurant while a sauce is poured over a stack of 20 slices: the whole frame (the
// scene's logic, the stack's physics, the stream's collision tests and rendering at 1080x1920 headless)
// beside bare SDL drawing the same pictures. Plain main: each figure is a composite run.
//
//   restaurant_bench [--frames N]
//
// Targets: p99 at most 16.7 ms, and at most 1.25 times bare SDL.

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "frame_timing.h"
#include "game/app/game_manager.h"
#include "game/scenes/restaurant_scene.h"
#include "harness/host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int sliceCount = 20;

void advance(harness::GameHost& host, float seconds)
{
    for (int i = 0; i < static_cast<int>(seconds / frameTime); ++i) {
        host.frame(frameTime);
    }
}

// The restaurant at the counter with 20 slices fallen onto the burger's plate, ketchup chosen and its
// bottle held over the stack, pouring.
eng::ParticleSystem& pourOverTwentySlices(harness::GameHost& host)
{
    eng::Engine& engine = host.engine();
    advance(host, 0.1f);
    game::GameManager::instance->Level = 7;
    engine.scenes().load(7);
    advance(host, 3.0f);
    game::RestaurantScene& scene = game::RestaurantScene::instance.require();
    scene.EnableFoodType(0);
    // Let the slices go above the top of the screen, so a tall stack never reaches where they appear.
    scene.SpawnPoint->setLocalPosition({0.0f, 6.5f, 0.0f});
    for (int i = 0; i < sliceCount; ++i) {
        scene.PutSlice(2 + i % 8); // the burger's own ingredients, ids 2 to 9
        advance(host, 0.4f);
    }
    scene.SelectAddon(0);
    advance(host, 1.5f);
    eng::GameObject& bottle = scene.ExtraItems[0].require();
    // Tilted at the top right, so the stream arcs over the screen onto the top of the tall stack.
    bottle.setPosition({2.6f, 5.5f, 0.0f});
    bottle.setLocalEulerDegrees({0.0f, 0.0f, -65.0f});
    auto& stream = *bottle.child(0).get<eng::ParticleSystem>();
    stream.Play();
    advance(host, 1.0f);
    return stream;
}

// A sauce layer completes after 100 reports and ends its stream; keeping it transparent keeps the
// stream pouring for as long as the measurement runs.
void keepPouring(eng::GameObject& layer)
{
    layer.get<eng::SpriteRenderer>()->color.a = 0.0f;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = bench::framesOption(argc, argv, 600);
    auto data =
        std::filesystem::temp_directory_path() / ("tovisna-restaurant-bench-" + std::to_string(::getpid()));
    harness::GameHost host(data, content::Config{});
    eng::Backend::Options options;
    options.artDir = std::string(TOVISNA_ASSET_DIR) + "/art";
    options.rasterWorkers = 0;
    auto backend = eng::Backend::createHeadless(options);
    backend->attach(host.engine());
    host.start();

    eng::ParticleSystem& stream = pourOverTwentySlices(host);
    game::RestaurantScene& scene = game::RestaurantScene::instance.require();
    eng::GameObject& layer = *scene.SpawnPoint->children().back();
    backend->settle(host.engine());

    std::vector<double> samples;
    std::size_t particles = 0;
    auto* sauce = layer.get<eng::SpriteRenderer>();
    float painted = 0.0f;
    for (int i = 0; i < frames; ++i) {
        if (i % 40 == 0) {
            painted += sauce->color.a;
            keepPouring(layer);
        }
        auto start = bench::Clock::now();
        host.frame(frameTime);
        backend->present();
        samples.push_back(bench::millisecondsSince(start));
        particles += stream.particleCount();
    }
    bench::Stats game = bench::statsOf(samples);
    std::size_t slices = scene.SpawnPoint->childCount() - 2; // less the dish's masks and the sauce layer

    // The same frame by SDL alone: the world sprites as drawn, and one dot per live particle.
    bench::BareSdlFrame bare(*backend, host.engine());
    eng::Camera& camera = *eng::Camera::main(host.engine());
    const eng::SvgArt* dot = backend->sdlPainter().art().art(stream.sprite->id);
    int dotPixels = int(std::lround(stream.startSize * camera.pixelsPerUnit()));
    host.engine().forEachObject(
        [&](eng::GameObject& object) {
            if (auto* system = object.get<eng::ParticleSystem>()) {
                for (const auto& particle : system->particles()) {
                    glm::vec2 at = camera.worldToScreen(particle.position);
                    bare.add(dot,
                             {int(at.x) - dotPixels / 2, int(at.y) - dotPixels / 2, dotPixels, dotPixels});
                }
            }
        },
        false);
    bench::Stats sdl = bare.time(frames);

    std::printf(
        "restaurant at 1080x1920 headless: %zu slices, a sauce stream (%.0f live particles on average, "
        "%.0f reports on the sauce layer), %d frames\n",
        slices, double(particles) / frames, painted * 100.0f, frames);
    std::printf("frame, whole game frame : mean %6.2f ms  median %6.2f  p95 %6.2f  p99 %6.2f\n", game.mean,
                game.median, game.p95, game.p99);
    std::printf(
        "frame, bare SDL blits   : mean %6.2f ms  median %6.2f  p95 %6.2f  p99 %6.2f   (%zu blits, %.1f "
        "Mpx)\n",
        sdl.mean, sdl.median, sdl.p95, sdl.p99, bare.blits(), bare.pixels() / 1e6);
    double ratio = sdl.p99 > 0.0 ? game.p99 / sdl.p99 : 0.0;
    std::printf("p99 %.2f ms (target 16.7: %s); p99 %.2fx bare SDL (target 1.25x: %s); median %.2fx\n",
                game.p99, game.p99 <= 16.7 ? "met" : "missed", ratio, ratio <= 1.25 ? "met" : "missed",
                sdl.median > 0.0 ? game.median / sdl.median : 0.0);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}
