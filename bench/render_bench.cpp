// The game's own figures against their floors, printed as rows of one table (scripts/bench.sh adds the
// rows measured from outside: start-up, peak memory, sizes). Plain main: each figure is a composite run.
//
//   render_bench [--frames N]          rows: frame cost per scene against bare SDL drawing the same
//                                      sprites, game logic per scene, the worst frame of a scene switch,
//                                      settings writes against bare SQLite
//   render_bench --bare-start [--window]          the floor of start-up: SDL, one cleared frame, exit
//   render_bench --bare-frames N [--window]       the same with N cleared frames, unpaced
//   render_bench --bare-loop SECONDS [--window]   the floor of memory: a cleared frame at 60 Hz
//   render_bench --switch-only                    the scene switch alone (RENDER_BENCH_TRACE=1: per frame)
//   render_bench --scene N [--frames N]           the frame rows of scene N alone, for profiling
//
// Figures are milliseconds of wall time on the machine it runs on; ratios compare two figures taken
// side by side in the same run.

#include "engine/backend/backend.h"
#include "engine/backend/svg_raster_cache.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "frame_timing.h"
#include "game/app/game_manager.h"
#include "harness/host.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::millisecondsSince;
using bench::Stats;
using bench::statsOf;

constexpr float frameTime = 1.0f / 60.0f;

void row(const std::string& figure, double ours, double floor, const std::string& target,
         const char* unit = "ms")
{
    char oursText[32];
    char floorText[32];
    char ratioText[32];
    std::snprintf(oursText, sizeof oursText, "%.3f %s", ours, unit);
    std::snprintf(floorText, sizeof floorText, "%.3f %s", floor, unit);
    std::snprintf(ratioText, sizeof ratioText, "%.2fx", floor > 0.0 ? ours / floor : 0.0);
    std::printf("| %-46s | %14s | %14s | %7s | %-22s |\n", figure.c_str(), oursText,
                floor > 0.0 ? floorText : "-", floor > 0.0 ? ratioText : "-", target.c_str());
    std::fflush(stdout);
}

// Forwards to the SDL painter and notes every draw of the frame as the plain SDL call it amounts to, so
// the same frame can be drawn again by SDL alone.
class RecordingPainter : public eng::Painter {
public:
    struct Blit {
        SDL_Texture* texture;
        SDL_FRect rect;
        SDL_Color mod;
        double degrees;
        SDL_FPoint centre;
        SDL_RendererFlip flip;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID; // left as the game's frame set it unless given
    };
    struct Fill {
        SDL_FRect rect;
        SDL_Color color;
    };
    struct Text {
        std::string text;
        eng::TextStyle style;
        eng::ScreenRect box;
        eng::Color color;
    };
    struct Line {
        std::size_t first; // in linePoints
        std::size_t count;
        float width;
        eng::Color color;
    };
    using Op = std::variant<Blit, Fill, Text, Line>;

    explicit RecordingPainter(eng::SdlPainter& inner) : inner_(inner) {}

    std::vector<Op> ops;
    std::vector<glm::vec2> linePoints;
    SDL_Color background{0, 0, 0, 255};

    glm::ivec2 screenSize() const override { return inner_.screenSize(); }
    std::optional<eng::SpriteMetrics> metrics(const eng::Sprite& sprite) override
    {
        return inner_.metrics(sprite);
    }
    void endFrame() override { inner_.endFrame(); }
    void beginFrame(eng::Color color) override
    {
        ops.clear();
        linePoints.clear();
        background = sdlColor(eng::Color{color.r, color.g, color.b, 1.0f});
        inner_.beginFrame(color);
    }
    void drawSprite(const eng::Sprite& sprite, const eng::ScreenRect& destination, eng::Color tint,
                    float rotationDegrees, glm::vec2 pivot, bool flipX, bool flipY) override
    {
        inner_.drawSprite(sprite, destination, tint, rotationDegrees, pivot, flipX, flipY);
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        noteBlit(sprite, {destination.width, destination.height}, destination, tint, rotationDegrees, pivot,
                 SDL_RendererFlip(flip), SDL_BLENDMODE_INVALID);
    }
    void drawSpriteAdditive(const eng::Sprite& sprite, const eng::ScreenRect& destination, eng::Color tint,
                            float rotationDegrees) override
    {
        inner_.drawSpriteAdditive(sprite, destination, tint, rotationDegrees);
        noteBlit(sprite, {destination.width, destination.height}, destination, tint, rotationDegrees, {0.5f, 0.5f},
                 SDL_FLIP_NONE, SDL_BLENDMODE_ADD);
    }
    void drawStretched(const eng::Sprite& sprite, glm::vec2 rasterSize, const eng::ScreenRect& destination,
                       eng::Color tint, float rotationDegrees, bool additive) override
    {
        inner_.drawStretched(sprite, rasterSize, destination, tint, rotationDegrees, additive);
        noteBlit(sprite, rasterSize, destination, tint, rotationDegrees, {0.5f, 0.5f}, SDL_FLIP_NONE,
                 additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    void fillRect(const eng::ScreenRect& rect, eng::Color color) override
    {
        inner_.fillRect(rect, color);
        ops.push_back(Fill{SDL_FRect{rect.x, rect.y, rect.width, rect.height}, sdlColor(color)});
    }
    void drawText(std::string_view text, const eng::TextStyle& style, const eng::ScreenRect& box,
                  eng::Color color) override
    {
        inner_.drawText(text, style, box, color);
        ops.push_back(Text{std::string(text), style, box, color});
    }
    glm::vec2 measureText(std::string_view text, const eng::TextStyle& style, float wrapWidth) override
    {
        return inner_.measureText(text, style, wrapWidth);
    }
    void drawLine(std::span<const glm::vec2> points, float width, eng::Color color) override
    {
        inner_.drawLine(points, width, color);
        ops.push_back(Line{linePoints.size(), points.size(), width, color});
        linePoints.insert(linePoints.end(), points.begin(), points.end());
    }

    // The recorded frame by SDL alone: the clear, every blit and fill. Text goes through the text
    // cache's textures, which is one blit a line as well.
    void replay(SDL_Renderer* sdl)
    {
        SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
        SDL_RenderClear(sdl);
        for (const auto& op : ops) {
            if (const auto* blit = std::get_if<Blit>(&op)) {
                SDL_SetTextureColorMod(blit->texture, blit->mod.r, blit->mod.g, blit->mod.b);
                SDL_SetTextureAlphaMod(blit->texture, blit->mod.a);
                if (blit->blend != SDL_BLENDMODE_INVALID) {
                    SDL_SetTextureBlendMode(blit->texture, blit->blend);
                }
                if (blit->degrees == 0.0 && blit->flip == SDL_FLIP_NONE) {
                    SDL_RenderCopyF(sdl, blit->texture, nullptr, &blit->rect);
                } else {
                    SDL_RenderCopyExF(sdl, blit->texture, nullptr, &blit->rect, blit->degrees, &blit->centre,
                                      blit->flip);
                }
            } else if (const auto* fill = std::get_if<Fill>(&op)) {
                SDL_SetRenderDrawBlendMode(sdl,
                                           fill->color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl, fill->color.r, fill->color.g, fill->color.b, fill->color.a);
                SDL_RenderFillRectF(sdl, &fill->rect);
            } else if (const auto* text = std::get_if<Text>(&op)) {
                // The painter holds its draws until a flush: flushed at once, the line is drawn here,
                // in its place among the blits.
                inner_.drawText(text->text, text->style, text->box, text->color);
                inner_.flush();
            } else if (const auto* line = std::get_if<Line>(&op)) {
                inner_.drawLine(std::span(linePoints).subspan(line->first, line->count), line->width,
                                line->color);
                inner_.flush();
            }
        }
        SDL_RenderPresent(sdl);
    }

private:
    // A draw as the blit it amounts to: the art as rasterised at `rasterSize`, in the destination,
    // turned about `pivot`. A raster of the destination's own size is copied unscaled, as the painter
    // does; INVALID blending leaves the texture's as the game's frame set it.
    void noteBlit(const eng::Sprite& sprite, glm::vec2 rasterSize, const eng::ScreenRect& destination,
                  eng::Color tint, float rotationDegrees, glm::vec2 pivot, SDL_RendererFlip flip,
                  SDL_BlendMode blend)
    {
        if (sprite.texture || !(destination.width > 0.0f) || !(destination.height > 0.0f) || tint.a <= 0.0f) {
            return;
        }
        int width = std::clamp(int(std::lround(rasterSize.x)), 1, 4096);
        int height = std::clamp(int(std::lround(rasterSize.y)), 1, 4096);
        auto found = inner_.art().lookup(sprite.id, width, height);
        if (found.texture == nullptr) {
            return;
        }
        SDL_FRect rect{destination.x, destination.y, destination.width, destination.height};
        bool ownSize = rasterSize.x == destination.width && rasterSize.y == destination.height;
        if (found.exact && ownSize) {
            rect.w = width + 0.01f;
            rect.h = height + 0.01f;
        }
        ops.push_back(Blit{found.texture, rect, sdlColor(tint), -rotationDegrees,
                           SDL_FPoint{pivot.x * rect.w, pivot.y * rect.h}, flip, blend});
    }
    static Uint8 channel(float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
    static SDL_Color sdlColor(eng::Color c)
    {
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }

    eng::SdlPainter& inner_;
};

// The game headless on the real renderer, with its own data and raster cache folders.
struct Game {
    harness::GameHost host;
    std::unique_ptr<eng::Backend> backend;

    Game(const fs::path& scratch, const std::string& cacheDir, bool completeFrames)
        : host(scratch / ("data-" + std::to_string(serial++)), content::Config())
    {
        eng::Backend::Options options;
        options.artDir = std::string(TOVISNA_ASSET_DIR) + "/art";
        options.rasterCacheDir = cacheDir;
        options.completeFrames = completeFrames;
        backend = eng::Backend::createHeadless(options);
        backend->attach(host.engine());
        host.start();
        host.frame(frameTime);
    }
    eng::Engine& engine() { return host.engine(); }
    eng::SdlPainter& painter() { return backend->sdlPainter(); }
    bool artComplete() { return !painter().frameIncomplete() && painter().art().pending() == 0; }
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
    }
    static inline int serial = 0;
};

struct SceneCosts {
    Stats frame;
    Stats bare;
    Stats logic;
};

SceneCosts sceneCosts(Game& game, int scene, int frames)
{
    SceneCosts costs;
    game.enter(scene);
    // The splash leaves for the menu after 3 s; other scenes lift their loading overlay at 2.7 s.
    int warmUp = scene == 0 ? 10 : 180;
    int measured = scene == 0 ? std::min(frames, 60) : frames;
    game.frames(warmUp);
    for (int i = 0; i < 120 && !game.artComplete(); ++i) {
        game.frames(1);
    }
    std::vector<double> samples;
    for (int i = 0; i < measured; ++i) {
        auto start = Clock::now();
        game.frames(1);
        samples.push_back(millisecondsSince(start));
    }
    costs.frame = statsOf(samples);

    auto& renderer = eng::Renderer::of(game.engine());
    RecordingPainter recorder(game.painter());
    renderer.setPainter(&recorder);
    game.frames(1);
    renderer.setPainter(nullptr);
    samples.clear();
    for (int i = 0; i < measured; ++i) {
        auto start = Clock::now();
        game.host.frame(frameTime);
        samples.push_back(millisecondsSince(start));
    }
    costs.logic = statsOf(samples);
    renderer.setPainter(&game.painter());

    samples.clear();
    SDL_Renderer* sdl = game.backend->sdlRenderer();
    for (int i = 0; i < measured; ++i) {
        auto start = Clock::now();
        recorder.replay(sdl);
        samples.push_back(millisecondsSince(start));
    }
    costs.bare = statsOf(samples);
    return costs;
}

struct SwitchCost {
    double worstMs = 0.0;
    double switchFrameMs = 0.0;
    int framesUntilSharp = 0;
};

// The window's behaviour (no frame waits for art, previews meanwhile), paced at 60 Hz: from the level
// map into a salon scene, frame by frame until every sprite has its sharp raster.
SwitchCost sceneSwitch(const fs::path& scratch, const std::string& cacheDir, int from, int to)
{
    Game game(scratch, cacheDir, false);
    game.enter(from);
    game.frames(200);
    game.enter(to);
    SwitchCost cost;
    for (int frame = 0; frame < 600; ++frame) {
        auto start = Clock::now();
        game.frames(1);
        double ms = millisecondsSince(start);
        if (std::getenv("RENDER_BENCH_TRACE") != nullptr) {
            std::fprintf(stderr, "switch frame %d: %.1f ms, %zu pending, %zu textures\n", frame, ms,
                         game.painter().art().pending(), game.painter().art().textureCount());
        }
        cost.worstMs = std::max(cost.worstMs, ms);
        if (frame == 0) {
            cost.switchFrameMs = ms;
        }
        ++cost.framesUntilSharp;
        if (frame > 2 && game.artComplete()) {
            break;
        }
        double left = 1000.0 / 60.0 - ms;
        if (left > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        }
    }
    return cost;
}

// Settings writes of the game's kind (a look choice, a counter) through the store, and the same upsert
// through SQLite alone (WAL, synchronous=NORMAL, its automatic checkpoint on the writing thread).
std::pair<Stats, Stats> settingsWrites(const fs::path& scratch, int writes)
{
    std::vector<double> ours;
    {
        eng::Log log;
        auto store = eng::SettingsStore::open(scratch / "settings-bench" / "settings.db", log);
        for (int i = 0; i < writes; ++i) {
            std::string key = "key" + std::to_string(i % 200);
            auto start = Clock::now();
            store->setInt(key, i);
            ours.push_back(millisecondsSince(start));
        }
    }
    std::vector<double> bare;
    {
        fs::path file = scratch / "settings-bare.db";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE IF NOT EXISTS settings (key "
            "TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* upsert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET "
            "value = excluded.value",
            -1, &upsert, nullptr);
        for (int i = 0; i < writes; ++i) {
            std::string key = "key" + std::to_string(i % 200);
            auto start = Clock::now();
            sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, i);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
            bare.push_back(millisecondsSince(start));
        }
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    return {statsOf(ours), statsOf(bare)};
}

// The floors of start-up and memory: SDL with the renderer the game uses, and nothing else.
// `frames` cleared frames, at 60 Hz when `paced` (as the window's loop), else as fast as they go (as
// headless frames).
int bareSdl(bool window, int frames, bool paced)
{
    if (window) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "render_bench: %s\n", SDL_GetError());
            return 1;
        }
    }
    SDL_Window* shown = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        shown = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                 SDL_WINDOW_RESIZABLE);
        renderer = shown != nullptr ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (renderer != nullptr) {
            SDL_RenderSetLogicalSize(renderer, 1080, 1920);
        }
    } else {
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(offscreen);
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "render_bench: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        SDL_Event event;
        while (window && SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 250, 237, 242, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (paced) {
            double left = 1000.0 / 60.0 - millisecondsSince(start);
            if (left > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    if (shown != nullptr) {
        SDL_DestroyWindow(shown);
    }
    if (offscreen != nullptr) {
        SDL_FreeSurface(offscreen);
    }
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 300;
    bool window = false;
    bool switchOnly = false; // only the scene switch, twice, with a trace when RENDER_BENCH_TRACE is set
    std::optional<int> bareFrames;
    bool barePaced = false;
    int firstScene = 0;
    int lastScene = 10;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--frames" && i + 1 < argc) {
            frames = std::max(10, std::atoi(argv[++i]));
        } else if (flag == "--window") {
            window = true;
        } else if (flag == "--scene" && i + 1 < argc) {
            firstScene = lastScene = std::clamp(std::atoi(argv[++i]), 0, 10);
        } else if (flag == "--switch-only") {
            switchOnly = true;
        } else if (flag == "--bare-start") {
            bareFrames = 1;
        } else if (flag == "--bare-frames" && i + 1 < argc) {
            bareFrames = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--bare-loop" && i + 1 < argc) {
            bareFrames = std::max(1, int(std::lround(std::atof(argv[++i]) * 60.0)));
            barePaced = true;
        }
    }
    if (bareFrames) {
        return bareSdl(window, *bareFrames, barePaced);
    }

    fs::path scratch = fs::temp_directory_path() / ("tovisna-render-bench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string cacheDir = (scratch / "raster-cache").string();
    if (switchOnly) {
        for (int i = 0; i < 2; ++i) {
            SwitchCost cost = sceneSwitch(scratch, cacheDir, 2, 4);
            std::printf("worst %.1f ms\n", cost.worstMs);
        }
        return 0;
    }
    {
        // A first visit of every scene fills the raster cache, as a first start would; the figures come
        // from a second visit, as on every later start.
        Game first(scratch, cacheDir, true);
        for (int scene = firstScene; scene <= lastScene; ++scene) {
            sceneCosts(first, scene, frames);
        }
    }
    {
        // Frames of every scene once its art has settled.
        Game game(scratch, cacheDir, true);
        for (int scene = firstScene; scene <= lastScene; ++scene) {
            SceneCosts costs = sceneCosts(game, scene, frames);
            std::string name =
                "scene " + std::to_string(scene) + " (" + game.engine().scenes().activeName() + ")";
            row("frame median, " + name, costs.frame.median, costs.bare.median, "<= 1.25x bare SDL");
            row("frame p99, " + name, costs.frame.p99, costs.bare.p99, "<= 16.7 ms");
            row("logic p99 (no drawing), " + name, costs.logic.p99, 0.0, "<= 0.5 ms");
        }
    }
    if (firstScene == lastScene) {
        fs::remove_all(scratch);
        return 0;
    }
    for (bool warm : {false, true}) {
        const std::string folder = warm ? cacheDir : (scratch / "cold-cache").string();
        SwitchCost cost = sceneSwitch(scratch, folder, 2, 4);
        row(std::string("scene switch map -> makeup, worst frame, ") + (warm ? "warm" : "cold") + " cache",
            cost.worstMs, 1000.0 / 60.0, "<= 16.7 ms (floor: 60 Hz)");
        std::printf("|   (switch frame %.1f ms, sharp after %d frames)\n", cost.switchFrameMs,
                    cost.framesUntilSharp);
    }
    auto [ours, bare] = settingsWrites(scratch, 20000);
    row("settings write p99", ours.p99, bare.p99, "-");
    row("settings write max", ours.worst, bare.worst, "<= 1 ms");
    fs::remove_all(scratch);
    return 0;
}
