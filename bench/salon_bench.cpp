// Frame time of the two drag-tool scenes at 1080x1920 headless, beside bare SDL drawing the same
// sprites: the spa in the middle of a treatment (the shower's spray washing the cream off) and the
// hair scene while the comb is dragged over the hair. Plain main: each figure is a composite run.
//
//   salon_bench [--frames N]
//
// The game's frame is the whole frame (game logic, physics, particles, tweens, the renderer and the
// painter) plus presenting it. Bare SDL clears the target and blits the pictures the game drew in its
// last frame (world sprites, UI images with their outline copies, particles), each rasterised once at
// its drawn size and tinted as the game tints it. Text is the one thing bare SDL leaves out.

#include "content/config.h"
#include "engine/backend/backend.h"
#include "engine/backend/svg_raster_cache.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/ui_system.h"
#include "frame_timing.h"
#include "game/app/game_manager.h"
#include "game/character/hair_style_class.h"
#include "game/character/tool_tab.h"
#include "game/scenes/spa.h"
#include "harness/host.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::millisecondsSince;
constexpr float frameTime = 1.0f / 60.0f;

// The game running headless on the real renderer, in a data folder of its own.
struct Game {
    std::filesystem::path dataDir;
    std::unique_ptr<harness::GameHost> host;
    std::unique_ptr<eng::Backend> backend;

    explicit Game(int rasterWorkers)
    {
        dataDir =
            std::filesystem::temp_directory_path() / ("tovisna-salon-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        host = std::make_unique<harness::GameHost>(dataDir, content::Config{});
        eng::Backend::Options options;
        options.artDir = std::string(TOVISNA_ASSET_DIR) + "/art";
        options.rasterWorkers = rasterWorkers;
        backend = eng::Backend::createHeadless(options);
        backend->attach(host->engine());
        host->start(false);
        advance(3.5f);
    }
    ~Game()
    {
        // Let the raster workers finish before the renderer goes.
        backend->settle(host->engine());
        backend.reset();
        host.reset();
        std::filesystem::remove_all(dataDir);
    }

    eng::Engine& engine() { return host->engine(); }
    void advance(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / frameTime); ++i) {
            host->frame(frameTime);
        }
    }
    void enter(int scene)
    {
        game::GameManager::instance->Level = scene;
        engine().scenes().load(scene);
        advance(4.0f); // past the loading overlay
    }
    glm::vec2 screenOf(const std::string& path)
    {
        return eng::Camera::main(engine())->worldToScreen(engine().find(path)->position());
    }
};

// Holds the finger on `from`, then rubs it around `over` every frame while timing each frame.
std::vector<double> dragFrames(Game& game, glm::vec2 from, glm::vec2 over, int frames)
{
    auto& input = eng::Input::of(game.engine());
    input.pointerDown(from);
    game.host->frame(frameTime);
    for (int i = 0; i < 30; ++i) { // reach the target, let the effects fill in
        input.pointerMove(from + (over - from) * (static_cast<float>(i + 1) / 30.0f));
        game.host->frame(frameTime);
    }
    game.backend->settle(game.engine());
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        float angle = static_cast<float>(i) * 0.15f;
        input.pointerMove(over + glm::vec2{std::cos(angle) * 140.0f, std::sin(angle * 0.7f) * 90.0f});
        auto start = Clock::now();
        game.host->frame(frameTime);
        game.backend->present();
        samples.push_back(millisecondsSince(start));
    }
    return samples;
}

// What the last frame drew, as screen rectangles of sprites.
struct Piece {
    std::string id;
    SDL_Rect rect;
    eng::Color tint;
};

std::vector<Piece> drawnPieces(Game& game)
{
    std::vector<Piece> pieces;
    auto rectOf = [](const eng::ScreenRect& r) {
        return SDL_Rect{int(r.x), int(r.y), std::max(1, int(std::lround(r.width))),
                        std::max(1, int(std::lround(r.height)))};
    };
    for (const auto& draw : eng::Renderer::of(game.engine()).lastWorldDraws()) {
        eng::SpriteRef sprite;
        eng::Color tint;
        if (auto* renderer = dynamic_cast<eng::SpriteRenderer*>(draw.component.get())) {
            sprite = renderer->sprite;
            tint = renderer->color;
        } else if (auto* mesh = dynamic_cast<eng::SpriteMesh*>(draw.component.get())) {
            sprite = mesh->sprite;
            tint = mesh->color;
        }
        if (sprite) {
            pieces.push_back({sprite->id, rectOf(draw.placement.rect), tint});
        }
    }
    auto* camera = eng::Camera::main(game.engine());
    std::vector<eng::GameObject*> stack = game.engine().roots();
    while (!stack.empty()) {
        eng::GameObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy()) {
            continue;
        }
        if (auto* particles = object->get<eng::ParticleSystem>(); particles != nullptr && particles->sprite) {
            for (const auto& particle : particles->particles()) {
                glm::vec2 at = camera->worldToScreen(particle.position);
                float side = particle.size * camera->pixelsPerUnit();
                pieces.push_back({particles->sprite->id,
                                  rectOf({at.x - side / 2, at.y - side / 2, side, side}), particle.color});
            }
        }
        for (auto& child : object->children()) {
            stack.push_back(child.get());
        }
    }
    for (const auto& element : eng::UiSystem::of(game.engine()).elements()) {
        auto* image = element.object->get<eng::Image>();
        if (image != nullptr && image->enabled() && image->sprite && image->color.a > 0.0f) {
            // An outline is four tinted copies of the picture beneath it.
            if (auto* outline = element.object->get<eng::Outline>();
                outline != nullptr && outline->enabled()) {
                glm::vec2 distance = glm::abs(outline->effectDistance) * element.canvasScale();
                eng::Color tint = outline->effectColor;
                tint.a *= outline->useGraphicAlpha ? image->color.a : 1.0f;
                for (glm::vec2 sign :
                     {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)}) {
                    eng::ScreenRect copy = element.screen;
                    copy.x += sign.x * distance.x;
                    copy.y += sign.y * distance.y;
                    pieces.push_back({image->sprite->id, rectOf(copy), tint});
                }
            }
            pieces.push_back({image->sprite->id, rectOf(element.screen), image->color});
        }
    }
    return pieces;
}

void report(const char* title, Game& game, const std::vector<double>& gameFrames, int frames)
{
    std::vector<Piece> pieces = drawnPieces(game);
    bench::Stats ours = bench::statsOf(gameFrames);
    bench::BareSdlFrame bareFrame(*game.backend);
    for (const Piece& piece : pieces) {
        bareFrame.add(piece.id, piece.rect, piece.tint);
    }
    bench::Stats bare = bareFrame.time(frames);
    std::printf("\n== %s (%zu pictures in the last frame)\n", title, pieces.size());
    std::printf("game frame      : median %6.2f ms  p99 %6.2f ms\n", ours.median, ours.p99);
    std::printf("bare SDL blits  : median %6.2f ms  p99 %6.2f ms\n", bare.median, bare.p99);
    std::printf("ratio           : median %.2fx  p99 %.2fx   (target: p99 <= 16.7 ms and <= 1.25x)\n",
                ours.median / bare.median, ours.p99 / bare.p99);
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = bench::framesOption(argc, argv, 300);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("headless 1080x1920 software renderer; %d frames per figure\n", frames);
    // Headless runs rasterise new art on the spot (every frame complete); the window rasterises on
    // two workers and shows a preview meanwhile. Both are measured.
    for (int workers : {0, 2}) {
        std::printf("\n#### art rasterised %s\n",
                    workers == 0 ? "on the spot (headless default)" : "on 2 workers (as in the window)");
        {
            Game game(workers);
            game.enter(3);
            // Mid-treatment: the first cream is on, and the shower washes it off.
            game::spa& spa = *game::spa::instance(game.engine());
            spa.EnableButton();
            spa.Soap->child(0).get<eng::SpriteRenderer>()->color.a = 1.0f;
            spa.SelecDragItem(2);
            game.advance(0.1f);
            auto samples = dragFrames(game, game.screenOf("Shower"),
                                      game.screenOf("SpaGirl/Character/Pose/FaceTarget"), frames);
            report("spa, shower washing the cream off (spray on)", game, samples, frames);
        }
        {
            Game game(workers);
            game.enter(5);
            game::ToolTab::Instance->ChangeHair(3);
            game::HairStyleClass::instance->EnableInteractiveObject(0);
            game.advance(0.1f);
            auto samples = dragFrames(game, game.screenOf("Comb"), game.screenOf("HairTarget"), frames);
            report("hair styling, combing", game, samples, frames);
        }
    }
    return 0;
}
