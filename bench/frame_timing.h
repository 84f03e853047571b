#pragma once

// What the frame benchmarks share: frame-time samples and their statistics, and the bare-SDL
// baseline that draws the sprites of a frame the renderer just drew as textures made once.

#include "engine/backend/backend.h"
#include "engine/backend/svg_art.h"
#include "engine/backend/svg_raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The `--frames N` of a benchmark's command line (at least 10), or `fallback`.
inline int framesOption(int argc, char** argv, int fallback)
{
    int frames = fallback;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--frames") {
            frames = std::max(10, std::atoi(argv[i + 1]));
        }
    }
    return frames;
}

struct Stats {
    double mean = 0.0;
    double median = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
};

inline Stats statsOf(std::vector<double> samples)
{
    Stats stats;
    if (samples.empty()) {
        return stats;
    }
    std::sort(samples.begin(), samples.end());
    for (double sample : samples) {
        stats.mean += sample / double(samples.size());
    }
    auto at = [&](std::size_t percent) {
        return samples[std::min(samples.size() - 1, samples.size() * percent / 100)];
    };
    stats.median = samples[samples.size() / 2];
    stats.p95 = at(95);
    stats.p99 = at(99);
    stats.worst = samples.back();
    return stats;
}

// Pictures rasterised once at the sizes they were drawn and blitted by SDL alone, tinted as the game
// tints them: the floor a frame could cost. Made from the world sprites of the renderer's last frame,
// or empty, and a benchmark adds what else it draws (particles, UI images).
class BareSdlFrame {
public:
    explicit BareSdlFrame(eng::Backend& backend)
        : sdl_(backend.sdlRenderer()), cache_(backend.sdlPainter().art())
    {
    }
    BareSdlFrame(eng::Backend& backend, eng::Engine& engine) : BareSdlFrame(backend)
    {
        for (const auto& draw : eng::Renderer::of(engine).lastWorldDraws()) {
            auto* renderer = dynamic_cast<eng::SpriteRenderer*>(draw.component.get());
            if (renderer == nullptr || !renderer->sprite) {
                continue;
            }
            const auto& rect = draw.placement.rect;
            add(cache_.art(renderer->sprite->id),
                {int(rect.x), int(rect.y), int(std::lround(rect.width)), int(std::lround(rect.height))});
        }
    }
    ~BareSdlFrame()
    {
        for (auto& blit : blits_) {
            if (blit.owned) {
                SDL_DestroyTexture(blit.texture);
            }
        }
    }
    BareSdlFrame(const BareSdlFrame&) = delete;
    BareSdlFrame& operator=(const BareSdlFrame&) = delete;

    // One more picture at `rect`, rasterised once (shared by every call with the same art and size).
    void add(const eng::SvgArt* art, SDL_Rect rect, eng::Color tint = eng::Color{1.0f, 1.0f, 1.0f, 1.0f})
    {
        if (art == nullptr || rect.w <= 0 || rect.h <= 0) {
            return;
        }
        auto channel = [](float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
        SDL_Color mod{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
        for (const auto& blit : blits_) {
            if (blit.art == art && blit.rect.w == rect.w && blit.rect.h == rect.h) {
                blits_.push_back({art, blit.texture, rect, mod, false});
                pixels_ += std::size_t(rect.w) * rect.h;
                return;
            }
        }
        SDL_Surface* surface =
            eng::rasteriseSvg(art->sizedText(rect.w, rect.h), rect.w, rect.h, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            return;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        blits_.push_back({art, texture, rect, mod, true});
        pixels_ += std::size_t(rect.w) * rect.h;
    }
    // The same by the art's id in the backend's catalogue.
    void add(const std::string& id, SDL_Rect rect, eng::Color tint = eng::Color{1.0f, 1.0f, 1.0f, 1.0f})
    {
        add(cache_.art(id), rect, tint);
    }

    Stats time(int frames)
    {
        std::vector<double> samples;
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            SDL_SetRenderDrawColor(sdl_, 250, 237, 242, 255);
            SDL_RenderClear(sdl_);
            for (const auto& blit : blits_) {
                SDL_SetTextureColorMod(blit.texture, blit.mod.r, blit.mod.g, blit.mod.b);
                SDL_SetTextureAlphaMod(blit.texture, blit.mod.a);
                SDL_RenderCopy(sdl_, blit.texture, nullptr, &blit.rect);
            }
            SDL_RenderPresent(sdl_);
            samples.push_back(millisecondsSince(start));
        }
        return statsOf(samples);
    }
    std::size_t pixels() const { return pixels_; }
    std::size_t blits() const { return blits_.size(); }

private:
    struct Blit {
        const eng::SvgArt* art;
        SDL_Texture* texture;
        SDL_Rect rect;
        SDL_Color mod;
        bool owned;
    };
    SDL_Renderer* sdl_;
    eng::SvgRasterCache& cache_;
    std::vector<Blit> blits_;
    std::size_t pixels_ = 0;
};

} // namespace bench
