// Frame cost of the gym while a finger traces its figures (a ray test every frame) and of the theatre
// in the middle of a dance with its effects, against bare SDL drawing the same pictures.
//
//   gym_theatre_bench [--frames N]
//
// The game runs headless on the offscreen 1080x1920 software renderer. Each measured frame is a whole
// game frame (logic, ray tests, particles, tweens, animators, drawing) plus present. Its draw calls
// are recorded as they pass to the painter; the bare-SDL figure replays exactly those calls from
// textures rasterised beforehand at the same sizes, with plain SDL calls and nothing else.

#include "content/config.h"
#include "engine/anim/animator.h"
#include "engine/backend/backend.h"
#include "engine/backend/svg_art.h"
#include "engine/backend/svg_raster_cache.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "frame_timing.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "game/scenes/gym_scene.h"
#include "game/scenes/theatre.h"
#include "game/scenes/trail.h"
#include "harness/host.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::millisecondsSince;
using bench::Stats;
using bench::statsOf;

// One recorded draw call.
struct Draw {
    // Decides which of the fields below count: Clear uses the colour alone, Rect adds the
    // rectangle, Sprite adds the id, rotation, pivot and flips, and Line uses the points, width
    // and colour with an empty rectangle.
    enum class Kind { Clear, Sprite, Rect, Line } kind;
    std::string sprite;
    eng::ScreenRect rect;
    eng::Color color;
    float rotation = 0.0f;
    glm::vec2 pivot{0.5f};
    bool flipX = false;
    bool flipY = false;
    std::vector<glm::vec2> points;
    float width = 0.0f;
};
using Frame = std::vector<Draw>;

// Starting point for every kind of draw: the recorder overwrites `kind` afterwards and fills in
// what else that kind needs.
Draw rectDraw(const eng::ScreenRect& rect, eng::Color color)
{
    Draw draw{};
    draw.kind = Draw::Kind::Rect;
    draw.rect = rect;
    draw.color = color;
    return draw;
}

// Passes every call on to the backend's painter and keeps a copy of it.
class RecordingPainter : public eng::Painter {
public:
    explicit RecordingPainter(eng::Painter& inner) : inner_(inner) {}
    // Null means calls are passed on but not kept. Otherwise it points at a frame owned by the
    // caller, who must reset it before that frame is moved or goes out of scope.
    Frame* recording = nullptr;

    glm::ivec2 screenSize() const override { return inner_.screenSize(); }
    std::optional<eng::SpriteMetrics> metrics(const eng::Sprite& sprite) override
    {
        return inner_.metrics(sprite);
    }
    void beginFrame(eng::Color background) override
    {
        inner_.beginFrame(background);
        // Kept in sequence with the other draws, so that a replayed frame pays for its clear as
        // well.
        Draw clear = rectDraw({}, background);
        clear.kind = Draw::Kind::Clear;
        keep(std::move(clear));
    }
    std::shared_ptr<eng::RgbImage> captureScreen() override { return inner_.captureScreen(); }
    void drawSprite(const eng::Sprite& sprite, const eng::ScreenRect& destination, eng::Color tint,
                    float rotationDegrees, glm::vec2 pivot, bool flipX, bool flipY) override
    {
        inner_.drawSprite(sprite, destination, tint, rotationDegrees, pivot, flipX, flipY);
        Draw draw = rectDraw(destination, tint);
        draw.kind = Draw::Kind::Sprite;
        draw.sprite = sprite.id;
        draw.rotation = rotationDegrees;
        draw.pivot = pivot;
        draw.flipX = flipX;
        draw.flipY = flipY;
        keep(std::move(draw));
    }
    void fillRect(const eng::ScreenRect& rect, eng::Color color) override
    {
        inner_.fillRect(rect, color);
        keep(rectDraw(rect, color));
    }
    void drawText(std::string_view text, const eng::TextStyle& style, const eng::ScreenRect& box,
                  eng::Color color) override
    {
        // Neither scene shows text once its loading overlay is gone.
        inner_.drawText(text, style, box, color);
    }
    glm::vec2 measureText(std::string_view text, const eng::TextStyle& style, float wrapWidth) override
    {
        return inner_.measureText(text, style, wrapWidth);
    }
    void drawLine(std::span<const glm::vec2> points, float width, eng::Color color) override
    {
        inner_.drawLine(points, width, color);
        Draw draw = rectDraw({}, color);
        draw.kind = Draw::Kind::Line;
        // The span only views the caller's points, and the replay runs long after this call, so
        // they are copied.
        draw.points.assign(points.begin(), points.end());
        draw.width = width;
        keep(std::move(draw));
    }

private:
    void keep(Draw draw)
    {
        if (recording != nullptr) {
            recording->push_back(std::move(draw));
        }
    }
    eng::Painter& inner_;
};

// Clamps before scaling, because a tint above 1 would wrap in the byte: 1.2 * 255 = 306 would
// become 50 instead of 255. A value of 0.5 rounds to 128.
SDL_Color sdlColor(eng::Color c)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Replays recorded frames with bare SDL from textures made before the clock starts.
class BareSdl {
public:
    using Key = std::tuple<std::string, int, int>;

    // Walks all the recorded frames and makes one texture for each distinct sprite and rounded
    // size, so a sprite drawn at two sizes gets two. Nothing is rasterised later, in the timed
    // replay.
    BareSdl(eng::Backend& backend, const std::vector<Frame>& frames) : sdl_(backend.sdlRenderer())
    {
        eng::SvgRasterCache& cache = backend.sdlPainter().art();
        for (const auto& frame : frames) {
            for (const auto& draw : frame) {
                if (draw.kind != Draw::Kind::Sprite) {
                    continue;
                }
                auto key = keyOf(draw);
                if (textures_.count(key) != 0) {
                    continue;
                }
                SDL_Texture* texture = nullptr;
                if (const eng::SvgArt* art = cache.art(draw.sprite)) {
                    SDL_Surface* surface =
                        eng::rasteriseSvg(art->sizedText(std::get<1>(key), std::get<2>(key)),
                                          std::get<1>(key), std::get<2>(key), SDL_PIXELFORMAT_ARGB8888);
                    if (surface != nullptr) {
                        texture = SDL_CreateTextureFromSurface(sdl_, surface);
                        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                        // The texture has its own copy of the pixels by now.
                        SDL_FreeSurface(surface);
                    }
                }
                // A sprite without art or a surface is stored as null too: it is not tried again
                // for later draws, and the replay skips it.
                textures_[key] = texture;
            }
        }
    }
    // The textures belong to the backend's SDL renderer, so this object has to go before the
    // backend does; in `measure` it is a local while the game outlives the call.
    ~BareSdl()
    {
        for (auto& [key, texture] : textures_) {
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
            }
        }
    }

    // Replays the calls in their recorded order, since later ones paint over earlier ones, and
    // presents at the end, so the caller's clock covers a present just as it does for the game.
    void draw(const Frame& frame)
    {
        // SDL fills without blending by default, which would make translucent rectangles overwrite
        // what lies under them.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        for (const auto& draw : frame) {
            SDL_Color c = sdlColor(draw.color);
            switch (draw.kind) {
            case Draw::Kind::Clear:
                SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
                SDL_RenderClear(sdl_);
                break;
            case Draw::Kind::Rect: {
                SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
                SDL_FRect rect{draw.rect.x, draw.rect.y, draw.rect.width, draw.rect.height};
                SDL_RenderFillRectF(sdl_, &rect);
            } break;
            case Draw::Kind::Sprite: {
                // The key was put in the map by the constructor, provided the frame was among
                // those given to it. For another frame this lookup could insert a null entry, and
                // the sprite would be left out.
                SDL_Texture* texture = textures_[keyOf(draw)];
                if (texture == nullptr) {
                    break;
                }
                // Tint and alpha are state of the texture, which several draws may share, so both
                // are set before each copy; otherwise the previous draw's tint would stay on.
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                // The texture's own size (plus the painter's hundredth), so the blit is unscaled.
                Key key = keyOf(draw);
                // A sprite recorded at 99.6 x 40.2 has a 100 x 40 texture and is drawn at 100.01 x
                // 40.01, with its position left unrounded.
                SDL_FRect rect{draw.rect.x, draw.rect.y, static_cast<float>(std::get<1>(key)) + 0.01f,
                               static_cast<float>(std::get<2>(key)) + 0.01f};
                if (draw.rotation == 0.0f && !draw.flipX && !draw.flipY) {
                    SDL_RenderCopyF(sdl_, texture, nullptr, &rect);
                    break;
                }
                // The pivot is a fraction of the size, whereas SDL wants pixels from the
                // rectangle's top left corner: 0.5 of 100.01 becomes 50.005.
                SDL_FPoint centre{draw.pivot.x * rect.w, draw.pivot.y * rect.h};
                int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
                // SDL turns clockwise for positive angles, so the sign is reversed for the
                // recorded degrees.
                SDL_RenderCopyExF(sdl_, texture, nullptr, &rect, -draw.rotation, &centre,
                                  static_cast<SDL_RendererFlip>(flip));
            } break;
            case Draw::Kind::Line: {
                // Clearing keeps the capacity, so once the buffer has grown to the longest line,
                // replaying allocates no more for it.
                vertices_.clear();
                // Written as `i + 1 < size` so that an empty line or a single point yields no
                // segment, without the unsigned size wrapping below zero.
                for (std::size_t i = 0; i + 1 < draw.points.size(); ++i) {
                    glm::vec2 a = draw.points[i];
                    glm::vec2 b = draw.points[i + 1];
                    float length = glm::distance(a, b);
                    // Two equal points have no direction, and the division below would be by zero.
                    if (length <= 0.0f) {
                        continue;
                    }
                    // Perpendicular to the segment and half the width long: from (0, 0) to (10, 0)
                    // at width 4 it is (0, 2), so the strip reaches from y = -2 to y = 2.
                    glm::vec2 side = glm::vec2(a.y - b.y, b.x - a.x) / length * (draw.width * 0.5f);
                    // Two triangles that share the edge from `a - side` to `b + side`. Each
                    // segment is its own rectangle, with no joint added where two meet.
                    for (glm::vec2 p : {a + side, a - side, b + side, a - side, b - side, b + side}) {
                        vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
                    }
                }
                SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                                   nullptr, 0);
            } break;
            }
        }
        SDL_RenderPresent(sdl_);
    }

private:
    // The constructor and `draw` must both take their keys from here, or textures would not be
    // found again. Position, tint and rotation are left out, so a moving sprite keeps one texture
    // while a growing one needs one for each whole-pixel size. A width of 0.3 rounds to 0 and is
    // raised to 1, so no empty raster is asked for.
    static Key keyOf(const Draw& draw)
    {
        return {draw.sprite, std::max(1, static_cast<int>(std::lround(draw.rect.width))),
                std::max(1, static_cast<int>(std::lround(draw.rect.height)))};
    }
    SDL_Renderer* sdl_;
    std::map<Key, SDL_Texture*> textures_;
    std::vector<SDL_Vertex> vertices_;
};

// The game headless with its offscreen renderer, the painter wrapped in a recorder.
struct Game {
    std::filesystem::path dataDir;
    harness::GameHost host;
    std::unique_ptr<eng::Backend> backend;
    // Declared after the backend and so destroyed before it, as it holds a reference to the
    // painter the backend handed out.
    std::unique_ptr<RecordingPainter> recorder;

    explicit Game(const std::filesystem::path& data) : dataDir(data), host(data, content::Config())
    {
        eng::Backend::Options options;
        options.artDir = std::string(TOVISNA_ASSET_DIR) + "/art";
        backend = eng::Backend::createHeadless(options);
        backend->attach(host.engine());
        recorder = std::make_unique<RecordingPainter>(backend->painter());
        // Set before the host starts, so the recorder is in place for every frame this struct
        // runs.
        eng::Renderer::of(host.engine()).setPainter(recorder.get());
        host.start();
        frames(1);
    }
    // Deletes the whole directory it was given, so each game needs one of its own, as `main`
    // arranges with a subdirectory per scene.
    ~Game() { std::filesystem::remove_all(dataDir); }

    eng::Engine& engine() { return host.engine(); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            host.frame(1.0f / 60.0f);
            backend->present();
        }
    }
    // The 200 steps amount to about 3.3 seconds of game time, and none of them is recorded or
    // measured.
    void enter(int scene)
    {
        game::GameManager::instance->Level = scene;
        engine().scenes().load(scene);
        // Past the loading overlay, with every piece rasterised.
        frames(200);
        backend->settle(engine());
    }
};

struct Result {
    Stats game;
    Stats bare;
    // Mean over the counted frames. It includes clears but not text, which the recorder does not
    // keep.
    double drawsPerFrame = 0.0;
};

// Runs frames until `frames` of them counted, calling `drive` before each (it tells whether the frame
// is one to count: the finger tracing, her dancing), then replays the counted ones with bare SDL.
Result measure(Game& game, int frames, const std::function<bool(int)>& drive)
{
    std::vector<Frame> recorded;
    std::vector<double> samples;
    // Gives up after 20 tries for each wanted frame, so 600 frames allow 12000 steps. A scene that
    // `drive` never accepts still ends, with fewer samples or none.
    for (int i = 0; static_cast<int>(samples.size()) < frames && i < frames * 20; ++i) {
        // Runs before the clock starts, so the work of feeding input is not part of the sample.
        bool counted = drive(i);
        Frame frame;
        // Uncounted frames are recorded as well and then dropped, so every frame does the same
        // work whether it counts or not.
        game.recorder->recording = &frame;
        auto start = Clock::now();
        game.host.frame(1.0f / 60.0f);
        game.backend->present();
        double ms = millisecondsSince(start);
        game.recorder->recording = nullptr;
        if (counted) {
            samples.push_back(ms);
            recorded.push_back(std::move(frame));
        }
    }
    Result result;
    result.game = statsOf(samples);
    // Built between the two timed loops, which keeps rasterising out of both figures.
    BareSdl bare(*game.backend, recorded);
    samples.clear();
    std::size_t draws = 0;
    for (const auto& frame : recorded) {
        auto start = Clock::now();
        bare.draw(frame);
        samples.push_back(millisecondsSince(start));
        draws += frame.size();
    }
    result.bare = statsOf(samples);
    result.drawsPerFrame =
        static_cast<double>(draws) / static_cast<double>(std::max<std::size_t>(1, recorded.size()));
    return result;
}

// A finger on the gym's current segment: it slides towards the next waypoint with a small wobble, so
// every frame moves and every frame's ray test hits the waypoint being traced. False between sets,
// while she dances and there is nothing to trace.
bool traceGym(Game& game, int frame)
{
    auto& input = eng::Input::of(game.engine());
    game::GymScene* gym = game::GymScene::instance.get();
    eng::Camera* camera = eng::Camera::main(game.engine());
    if (gym == nullptr || camera == nullptr || gym->AllPoints.empty()) {
        // Lifts the finger once when tracing stops, so that the next set begins with a fresh
        // press.
        if (input.pointerHeld()) {
            input.pointerUp(input.pointerPosition());
        }
        return false;
    }
    auto& from = gym->AllPoints[static_cast<std::size_t>(gym->startPoint)]->gameObject();
    auto& markers = *gym->AttachPoints[static_cast<std::size_t>(gym->set)];
    // Stops at the last marker: with 5 markers and `startPoint` 4, the target stays index 4
    // instead of running past the end.
    std::size_t next =
        std::min<std::size_t>(static_cast<std::size_t>(gym->startPoint) + 1, markers.childCount() - 1);
    glm::vec3 a = from.position();
    glm::vec3 b = markers.child(static_cast<long long>(next)).position();
    // Runs from 0.2 to 0.78 of the way over 30 frames and then starts again, so the finger itself
    // stays short of the waypoint's centre.
    float t = 0.2f + 0.6f * static_cast<float>(frame % 30) / 30.0f;
    glm::vec2 screen =
        camera->worldToScreen(a + (b - a) * t) + glm::vec2(0.0f, frame % 2 == 0 ? 3.0f : -3.0f);
    // The frame of the press is not counted; counting starts with the next call, when the finger
    // is already down and moves.
    if (!input.pointerHeld()) {
        input.pointerDown(screen);
        return false;
    }
    input.pointerMove(screen);
    return true;
}

// Keeps her dancing: the next dance button is pressed whenever the buttons are free again. True while
// one of the dances plays.
bool keepDancing()
{
    game::Theatre* theatre = game::Theatre::instance.get();
    if (theatre == nullptr) {
        return false;
    }
    // Static, so the turn carries over from one frame to the next. It is used as an index straight
    // away, so `Buttons` must hold more than three; with six the order would be 3, 4, 5, 0, 1, 2.
    static std::size_t next = 3;
    eng::Button& button = theatre->Buttons[next].require();
    // The turn advances only after a real click, so no button is passed over while clicks are
    // blocked.
    if (button.canClick()) {
        button.click();
        next = (next + 1) % theatre->Buttons.size();
    }
    auto* animator = game::GameManager::instance->Controller->gameObject().get<eng::Animator>();
    // `rfind` with position 0 can match only at the start, which makes this a prefix test: a state
    // counts if its name begins with "Dance".
    return animator != nullptr && animator->currentState().rfind("Dance", 0) == 0;
}

void report(const char* title, const Result& result)
{
    // Zero stands for no bare figure to compare with. Otherwise 12 ms against 10 ms gives 1.20,
    // within the 1.25 target.
    double ratio = result.bare.p99 > 0.0 ? result.game.p99 / result.bare.p99 : 0.0;
    std::printf(
        "%-28s game frame: median %6.2f ms  p99 %6.2f  worst %6.2f | bare SDL: median %6.2f  p99 %6.2f"
        "  | p99 ratio %.2f  (%.0f draws a frame)\n",
        title, result.game.median, result.game.p99, result.game.worst, result.bare.median, result.bare.p99,
        ratio, result.drawsPerFrame);
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = bench::framesOption(argc, argv, 600);
    // The process id keeps two runs at the same time from sharing, and deleting, each other's
    // data.
    auto scratch =
        std::filesystem::temp_directory_path() / ("tovisna-gym-theatre-bench-" + std::to_string(::getpid()));
    std::printf(
        "headless 1080x1920 software renderer, %d frames each; target p99 <= 16.7 ms and <= 1.25x bare SDL\n",
        frames);
    {
        // Each game lives in its own block and is gone before the next is built, because the
        // scenes and the manager are reached through static `instance` members.
        Game game(scratch / "gym");
        game.enter(9);
        Result result = measure(game, frames, [&](int frame) { return traceGym(game, frame); });
        report("gym, tracing", result);
        // Prints the gym's current `set` index as the number finished, or -1 when there is no gym
        // instance.
        std::printf("%-28s %d sets finished meanwhile\n", "",
                    game::GymScene::instance ? game::GymScene::instance->set : -1);
    }
    {
        Game game(scratch / "theatre");
        game.enter(10);
        Result result = measure(game, frames, [](int) { return keepDancing(); });
        report("theatre, mid-dance", result);
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
