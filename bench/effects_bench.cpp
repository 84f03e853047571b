// Frame cost of each scene at its heaviest moment for effects: the level-complete celebration over the
// scene, the scene's fireworks shown (its hidden firework objects turned on as its finish does, the map's
// and the gym's firework copies three at a time) and one of its celebration effects picked, all again
// every two seconds, so the effects never die down; beside the same scene with no effect playing.
//
//   effects_bench [--frames N] [--scene NAME] [--window-way]
//
// With --scene only the scene of that name (as printed, "gym", "level map") is measured.
// The game runs headless on the offscreen 1080x1920 software renderer; each measured frame is a whole
// game frame (logic, particles, drawing, and waiting for art still being rasterised, since a headless
// frame is drawn complete) plus present. With --window-way frames are drawn as the window draws them:
// no frame waits for art (a piece not yet rasterised at its size draws from another size meanwhile),
// workers at low priority, frames paced at 60 Hz (the time left of each frame is slept, not counted).
// Beside the wall times: the main thread's CPU time, and how many rasters of art were made while
// celebrating (each a rasterisation of SVG on a worker). Target: p99 at most 16.7 ms.

#include "content/config.h"
#include "engine/backend/backend.h"
#include "engine/particles/particle_system.h"
#include "frame_timing.h"
#include "game/app/game_manager.h"
#include "game/app/level_selection.h"
#include "game/scenes/gym_scene.h"
#include "harness/host.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr float frameTime = 1.0f / 60.0f;

struct Game {
    std::filesystem::path dataDir;
    harness::GameHost host;
    std::unique_ptr<eng::Backend> backend;

    bool paced = false;

    Game(const std::filesystem::path& data, bool windowWay)
        : dataDir(data), host(data, content::Config()), paced(windowWay)
    {
        eng::Backend::Options options;
        options.artDir = std::string(TOVISNA_ASSET_DIR) + "/art";
        options.completeFrames = !windowWay;
        backend = eng::Backend::createHeadless(options);
        backend->attach(host.engine());
        host.start();
        frames(1);
    }
    ~Game() { std::filesystem::remove_all(dataDir); }

    eng::Engine& engine() { return host.engine(); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            host.frame(frameTime);
            backend->present();
        }
    }
    void enter(int scene)
    {
        game::GameManager::instance->Level = scene;
        engine().scenes().load(scene);
        frames(200);
        backend->settle(engine());
    }
    // The rest of a 60 Hz frame, when paced.
    void pace(double spentMs) const
    {
        if (paced && spentMs < 1000.0 * frameTime) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 * frameTime - spentMs));
        }
    }
};

bool namesFireworks(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("fire") != std::string::npos;
}

std::size_t liveParticles(eng::Engine& engine)
{
    std::size_t count = 0;
    engine.forEachObject(
        [&](eng::GameObject& object) {
            if (auto* system = object.get<eng::ParticleSystem>()) {
                count += system->particleCount();
            }
        },
        false);
    return count;
}

// The celebration, the scene's fireworks and one of its celebration effects, all at once.
void celebrate(Game& game, int round)
{
    eng::Engine& engine = game.engine();
    game::GameManager::instance->PlayHurray();
    std::vector<eng::GameObject*> fireworks;
    std::vector<eng::GameObject*> celebrations;
    engine.forEachObject(
        [&](eng::GameObject& object) {
            if (namesFireworks(object.name()) &&
                !object.getAllInChildren<eng::ParticleSystem>(true).empty()) {
                fireworks.push_back(&object);
            }
            if (object.name() == "PlayParticle" && object.childCount() > 0) {
                celebrations.push_back(&object);
            }
        },
        true);
    for (eng::GameObject* object : fireworks) {
        object->setActive(true);
        if (object->activeInHierarchy()) {
            for (auto* system : object->getAllInChildren<eng::ParticleSystem>()) {
                system->Play();
            }
        }
    }
    for (eng::GameObject* parent : celebrations) {
        auto& pick =
            parent->child(static_cast<long long>(round) % static_cast<long long>(parent->childCount()));
        if (auto* system = pick.get<eng::ParticleSystem>(); system != nullptr && pick.activeInHierarchy()) {
            system->Play();
        }
    }
    auto copies = [&](const std::vector<eng::Template>& templates, glm::vec3 around) {
        for (int i = 0; i < 3 && !templates.empty(); ++i) {
            const auto& firework = templates[static_cast<std::size_t>(round + i) % templates.size()];
            eng::GameObject& copy = engine.instantiate(firework);
            copy.setPosition(around + glm::vec3(-2.0f + 2.0f * static_cast<float>(i),
                                                1.0f * static_cast<float>(i % 2), 0.0f));
        }
    };
    if (game::LevelSelection::instance) {
        copies(game::LevelSelection::instance->FireWorks, {0.0f, 1.0f, 0.0f});
    }
    if (game::GymScene::instance) {
        copies(game::GymScene::instance->FireWorks, {0.0f, 1.5f, 0.0f});
    }
}

// The main thread's own CPU time in milliseconds: on a shared machine it moves less with the load than
// the wall time does (though it leaves out waits for the raster workers).
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Result {
    bench::Stats frame;
    bench::Stats cpu;
    std::size_t peakParticles = 0;
    double meanParticles = 0.0;
    std::size_t rasterised = 0; // art rasterised while measuring
};

Result measure(Game& game, int frames, bool effects)
{
    std::vector<double> samples;
    std::vector<double> cpu;
    Result result;
    std::size_t rasterisedBefore = game.backend->sdlPainter().art().rasterised();
    for (int i = 0; i < frames; ++i) {
        if (effects && i % 120 == 0) {
            celebrate(game, i / 120);
        }
        auto start = bench::Clock::now();
        double cpuStart = threadMilliseconds();
        game.host.frame(frameTime);
        game.backend->present();
        samples.push_back(bench::millisecondsSince(start));
        cpu.push_back(threadMilliseconds() - cpuStart);
        game.pace(samples.back());
        std::size_t live = liveParticles(game.engine());
        result.peakParticles = std::max(result.peakParticles, live);
        result.meanParticles += static_cast<double>(live) / frames;
    }
    result.frame = bench::statsOf(samples);
    result.cpu = bench::statsOf(cpu);
    result.rasterised = game.backend->sdlPainter().art().rasterised() - rasterisedBefore;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = bench::framesOption(argc, argv, 360);
    std::string only;
    bool windowWay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--scene" && i + 1 < argc) {
            only = argv[i + 1];
        } else if (std::string(argv[i]) == "--window-way") {
            windowWay = true;
        }
    }
    auto scratch =
        std::filesystem::temp_directory_path() / ("tovisna-effects-bench-" + std::to_string(::getpid()));
    std::printf(
        "headless 1080x1920 software renderer, %s, %d frames a scene from its celebration on; target p99 "
        "<= 16.7 ms\n",
        windowWay ? "drawn the window's way (no frame waits for art, 60 Hz)" : "every frame waits for its art",
        frames);
    struct Scene {
        int index;
        const char* name;
    };
    const Scene scenes[] = {{2, "level map"},    {3, "spa"},      {4, "makeup"},
                            {5, "hair styling"}, {6, "boutique"}, {7, "restaurant"},
                            {8, "photo"},        {9, "gym"},      {10, "theatre"}};
    double worstP99 = 0.0;
    for (const auto& scene : scenes) {
        if (!only.empty() && only != scene.name) {
            continue;
        }
        Game game(scratch / scene.name, windowWay);
        game.enter(scene.index);
        Result quiet = measure(game, frames / 3, false);
        Result result = measure(game, frames, true);
        worstP99 = std::max(worstP99, result.frame.p99);
        std::printf(
            "%-13s celebrating: median %6.2f ms  p95 %6.2f  p99 %6.2f  worst %6.2f  cpu median %6.2f p99 %6.2f | "
            "particles mean %4.0f peak %4zu | rasters made %4zu | quiet scene: median %6.2f  p99 %6.2f  cpu "
            "median %6.2f\n",
            scene.name, result.frame.median, result.frame.p95, result.frame.p99, result.frame.worst,
            result.cpu.median, result.cpu.p99, result.meanParticles, result.peakParticles, result.rasterised,
            quiet.frame.median, quiet.frame.p99, quiet.cpu.median);
    }
    std::printf("worst scene p99 %.2f ms (target 16.7)\n", worstP99);
    std::filesystem::remove_all(scratch);
    return 0;
}
