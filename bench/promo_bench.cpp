// Main-thread frame times while the promo panels talk to a loopback server that misbehaves (a stall,
// a body dripped byte by byte, a cut connection, a 50 MB body, redirect loops, icons that are no
// images). Every download runs on a worker, so no frame may take longer than the budget. Plain main:
// prints the longest and the 99th-percentile frame per route and exits 1 when a frame went over.
//
//   promo_bench [--budget-ms N]

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "frame_timing.h"
#include "game/promo/promo_panel.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "support/promo_http_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;

struct Result {
    double longest = 0.0;
    double p99 = 0.0;
    int frames = 0;
};

std::string descriptor(const PromoHttpServer& server, int version, const std::vector<std::string>& icons)
{
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        list.push_back({{"AppTitle", "App"},
                        {"IconUrl", server.url(icons[i])},
                        {"Id", "com.maker.a" + std::to_string(i)}});
    }
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump();
}

// One run: a cross-promo panel with a cached descriptor of `cachedApps` apps, asking `path` for an
// update, for `seconds` of wall time at 60 frames a second.
Result run(PromoHttpServer& server, const std::string& path, double seconds)
{
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("promo-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder / "Orvane_SelfCrossPromo.json")
            << descriptor(server, 1, {"/icon.png", "/icon.png"});
    }
    game::SelfCrossPromotionHandler::_updatesChecked = false;

    eng::Engine engine;
    platform::Device::of(engine).setPersistentDataPath(folder);
    platform::Device::of(engine).setPackageId("com.tovisna.salon");
    engine.settings().setInt("PanelAds", 1);
    {
        eng::Engine::BuildScope scope(engine);
        auto& object = engine.create("Panel");
        auto& panel = object.add<game::SelfCrossPromotionHandler>();
        panel.configFileUrl = server.url(path);
        panel.PromoImage = &engine.create("Icon", &object).add<eng::Image>();
    }
    std::vector<double> times;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto next = Clock::now();
    while (Clock::now() < end) {
        auto start = Clock::now();
        engine.frame(1.0f / 60.0f);
        times.push_back(bench::millisecondsSince(start));
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    std::filesystem::remove_all(folder);
    bench::Stats stats = bench::statsOf(times);
    Result result;
    result.frames = static_cast<int>(times.size());
    result.longest = stats.worst;
    result.p99 = stats.p99;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    double budget = 50.0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--budget-ms") {
            budget = std::atof(argv[i + 1]);
        }
    }
    PromoHttpServer server;
    std::string icon(1024, 'x'); // not an image: refused, the cached one stays
    server.serve("/icon.png", icon);
    const char* routes[] = {"/status/404", "/status/500", "/stall",   "/drip",
                            "/cut",        "/huge",       "/to-file", "/loop"};
    // A newer descriptor whose icons all misbehave.
    server.serve(
        "/bad-icons.json",
        descriptor(server, 2, {"/not-there.png", "/stall", "/cut", "/huge", "/drip", "/loop", "/icon.png"}),
        "application/json");

    bool over = false;
    std::printf("%-16s %8s %10s %10s\n", "route", "frames", "p99 ms", "longest ms");
    auto report = [&](const std::string& name, const Result& result) {
        std::printf("%-16s %8d %10.2f %10.2f\n", name.c_str(), result.frames, result.p99, result.longest);
        over = over || result.longest > budget;
    };
    for (const char* route : routes) {
        report(route, run(server, route, 6.0));
    }
    report("/bad-icons.json", run(server, "/bad-icons.json", 12.0));
    if (over) {
        std::printf("a frame took longer than %.0f ms\n", budget);
        return 1;
    }
    return 0;
}
