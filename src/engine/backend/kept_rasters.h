#pragma once

#include "engine/backend/surface_blend.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// Rasters of the art that is drawn stretched (particles), kept by the painter beside the raster cache.
// A particle system draws its art at a few sizes of a ladder, each now and then as its particles grow and
// fade; the raster cache, once over its budget, drops every texture a frame did not draw, so each of
// those sizes would be rasterised again every time it came back. A size the cache has made is copied here
// once (through a render target) and drawn from here after, until it has not been drawn for
// `idleFrames` frames or the kept bytes pass their budget (the least recently drawn go first).
//
// On a software renderer, whose target the painter draws some pieces into itself, a kept size can also
// keep its pixels, read back once: premultiplied beside the texture (pieces drawn stretched and turned),
// or straight instead of the texture (pieces copied at their own size, tinted).
//
// Without render targets (a renderer that has none) nothing is kept and every size comes from the cache.
enum class KeptPixels { None, Premultiplied, Straight };

class KeptRasters {
public:
    KeptRasters(SDL_Renderer* renderer, std::size_t budgetBytes, unsigned long long idleFrames,
                KeptPixels pixels = KeptPixels::None);
    ~KeptRasters();
    KeptRasters(const KeptRasters&) = delete;
    KeptRasters& operator=(const KeptRasters&) = delete;

    // The kept texture of `id` at width x height pixels, or null.
    SDL_Texture* find(const std::string& id, int width, int height);
    // The kept pixels of `id` at width x height, or null (none kept, or not keeping them).
    const BlendSource* pixels(const std::string& id, int width, int height);
    const std::vector<std::uint32_t>* straightPixels(const std::string& id, int width, int height);
    // Keeps a copy of `made`, the cache's finished texture of `id` at width x height; returns the copy, or
    // null when none could be made (or only its straight pixels are kept).
    SDL_Texture* keep(const std::string& id, int width, int height, SDL_Texture* made);
    // Called at the start of a frame: releases what has been idle too long.
    void beginFrame();

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const;

private:
    struct Kept {
        int width = 0;
        int height = 0;
        SDL_Texture* texture = nullptr;
        unsigned long long lastUsed = 0;
        BlendSource pixels{};
        std::vector<std::uint32_t> straight{};
    };
    Kept* kept(const std::string& id, int width, int height);
    // Drops the least recently drawn until `bytes` more fit the budget.
    void makeRoom(std::size_t bytes);
    void release(std::vector<Kept>& sizes, std::size_t index);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    unsigned long long idleFrames_;
    bool targets_ = false;
    KeptPixels keepPixels_;
    unsigned long long frame_ = 1;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, std::vector<Kept>> kept_; // by art id
};

} // namespace eng
