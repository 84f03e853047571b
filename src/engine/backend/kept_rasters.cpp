/*
 * Holds copies of finished rasters by id and exact pixel size, as textures, as CPU pixels or both,
 * within a byte budget. A lookup stamps its entry with the current frame number; beginFrame drops
 * entries left idle too long, and keep evicts the least recently used ones to fit a new copy.
 * Pointers handed out last only until the next keep or beginFrame, since either may release or
 * move entries. bytes_ must change with each entry added or released.
 */
#include "engine/backend/kept_rasters.h"

#include <SDL2/SDL.h>

namespace eng {

namespace {

// Four bytes per pixel, widened before multiplying so that large sizes do not overflow int: 1080
// by 1920 gives 8,294,400.
std::size_t bytesOf(int width, int height)
{
    return std::size_t(width) * std::size_t(height) * 4;
}

} // namespace

KeptRasters::KeptRasters(SDL_Renderer* renderer, std::size_t budgetBytes, unsigned long long idleFrames,
                         KeptPixels keepPixels)
    : renderer_(renderer), budget_(budgetBytes), idleFrames_(idleFrames), keepPixels_(keepPixels)
{
    // Copies are made by drawing into a target texture, so without target support, or with a null
    // renderer, keep refuses everything and lookups find nothing.
    targets_ = renderer_ != nullptr && SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

// The textures belong to the renderer, so this object must be destroyed before it.
KeptRasters::~KeptRasters()
{
    for (auto& [id, sizes] : kept_) {
        for (Kept& kept : sizes) {
            if (kept.texture != nullptr) {
                SDL_DestroyTexture(kept.texture);
            }
        }
    }
}

std::size_t KeptRasters::count() const
{
    std::size_t count = 0;
    for (const auto& [id, sizes] : kept_) {
        count += sizes.size();
    }
    return count;
}

KeptRasters::Kept* KeptRasters::kept(const std::string& id, int width, int height)
{
    auto found = kept_.find(id);
    if (found == kept_.end()) {
        return nullptr;
    }
    for (Kept& kept : found->second) {
        if (kept.width == width && kept.height == height) {
            // Being looked up counts as use, whichever of the three lookups asks, and postpones
            // both idle release and eviction.
            kept.lastUsed = frame_;
            return &kept;
        }
    }
    return nullptr;
}

SDL_Texture* KeptRasters::find(const std::string& id, int width, int height)
{
    Kept* found = kept(id, width, height);
    return found != nullptr ? found->texture : nullptr;
}

const BlendSource* KeptRasters::pixels(const std::string& id, int width, int height)
{
    Kept* found = kept(id, width, height);
    return found != nullptr && !found->pixels.pixels.empty() ? &found->pixels : nullptr;
}

const std::vector<std::uint32_t>* KeptRasters::straightPixels(const std::string& id, int width, int height)
{
    Kept* found = kept(id, width, height);
    return found != nullptr && !found->straight.empty() ? &found->straight : nullptr;
}

// The caller still owns `made`. Null comes back on refusal or failure, but also after success in
// Straight mode, where the entry has no texture and is reached through straightPixels.
SDL_Texture* KeptRasters::keep(const std::string& id, int width, int height, SDL_Texture* made)
{
    std::size_t bytes = bytesOf(width, height);
    if (!targets_ || made == nullptr || width <= 0 || height <= 0 || bytes > budget_) {
        return nullptr;
    }
    Uint32 format = 0;
    int madeWidth = 0;
    int madeHeight = 0;
    if (SDL_QueryTexture(made, &format, nullptr, &madeWidth, &madeHeight) != 0 || madeWidth != width ||
        madeHeight != height) {
        return nullptr;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        return nullptr;
    }
    // A straight copy of every pixel, alpha included: the source's own tint and blending are put back
    // after, since the painter sets them per draw but a caller may not.
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(made, &r, &g, &b);
    SDL_GetTextureAlphaMod(made, &a);
    SDL_GetTextureBlendMode(made, &blend);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool copied = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (copied) {
        SDL_SetTextureColorMod(made, 255, 255, 255);
        SDL_SetTextureAlphaMod(made, 255);
        // Without blending, the copy's uninitialised contents cannot show through translucent
        // pixels.
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
        copied = SDL_RenderCopy(renderer_, made, nullptr, nullptr) == 0;
        SDL_SetTextureColorMod(made, r, g, b);
        SDL_SetTextureAlphaMod(made, a);
        SDL_SetTextureBlendMode(made, blend);
    }
    BlendSource pixels;
    std::vector<std::uint32_t> straight;
    if (copied && keepPixels_ != KeptPixels::None) {
        std::vector<std::uint32_t> read(std::size_t(width) * std::size_t(height));
        // Reads from the current render target, so this must happen before the previous target is
        // restored.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), width * 4) != 0) {
            copied = false;
        } else if (keepPixels_ == KeptPixels::Premultiplied) {
            pixels = BlendSource::fromStraight(read.data(), width, height, width * 4);
        } else {
            straight = std::move(read);
        }
    }
    // Back on the previous target, SDL restores its viewport and clip rectangle.
    SDL_SetRenderTarget(renderer_, previous);
    if (!copied) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    // Here the texture was only a means of reading the pixels back, so it is not kept or counted.
    if (keepPixels_ == KeptPixels::Straight) {
        SDL_DestroyTexture(copy);
        copy = nullptr;
    }
    bytes = bytesOf(width, height) * (copy != nullptr ? 1 : 0) + pixels.bytes() + straight.size() * 4;
    // Room is made before the entry is added, so the new raster cannot evict itself.
    makeRoom(bytes);
    kept_[id].push_back(Kept{width, height, copy, frame_, std::move(pixels), std::move(straight)});
    bytes_ += bytes;
    return copy;
}

void KeptRasters::beginFrame()
{
    ++frame_;
    for (auto it = kept_.begin(); it != kept_.end();) {
        auto& sizes = it->second;
        for (std::size_t i = sizes.size(); i-- > 0;) {
            // With idleFrames_ at 120, an entry last used in frame 10 survives frame 130 and goes
            // in frame 131. Walking backwards keeps the remaining indices valid after an erase.
            if (sizes[i].lastUsed + idleFrames_ < frame_) {
                release(sizes, i);
            }
        }
        it = sizes.empty() ? kept_.erase(it) : std::next(it);
    }
}

void KeptRasters::makeRoom(std::size_t bytes)
{
    while (bytes_ + bytes > budget_) {
        std::vector<Kept>* oldestSizes = nullptr;
        std::size_t oldest = 0;
        for (auto& [id, sizes] : kept_) {
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                if (oldestSizes == nullptr || sizes[i].lastUsed < (*oldestSizes)[oldest].lastUsed) {
                    oldestSizes = &sizes;
                    oldest = i;
                }
            }
        }
        // Nothing is left to evict, so the loop must stop even if the request alone exceeds the
        // budget.
        if (oldestSizes == nullptr) {
            return;
        }
        release(*oldestSizes, oldest);
    }
}

void KeptRasters::release(std::vector<Kept>& sizes, std::size_t index)
{
    const Kept& gone = sizes[index];
    // Must mirror the sum keep added, and be taken before the erase, which invalidates `gone`.
    bytes_ -= bytesOf(gone.width, gone.height) * (gone.texture != nullptr ? 1 : 0) + gone.pixels.bytes() +
              gone.straight.size() * 4;
    if (gone.texture != nullptr) {
        SDL_DestroyTexture(gone.texture);
    }
    sizes.erase(sizes.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace eng
