#include "engine/backend/svg_raster_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

std::optional<std::string> readFile(const std::string& path)
{
    // SDL's file reading also reaches the assets inside an Android package.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    Sint64 size = SDL_RWsize(file);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        std::size_t read = SDL_RWread(file, text.data(), 1, text.size());
        text.resize(read);
    }
    SDL_RWclose(file);
    return text;
}

constexpr int previewDivisor = 4;
constexpr int smallestPreview = 32 * 32;

std::size_t bytesOf(int width, int height)
{
    return std::size_t(width) * std::size_t(height) * 4;
}

} // namespace

SDL_Surface* rasteriseSvg(const std::string& text, int width, int height, unsigned format)
{
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (source == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (surface != nullptr && format != 0 && surface->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

SvgRasterCache::SvgRasterCache(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(std::move(options))
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
                !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
                textureFormat_ = info.texture_formats[i];
                break;
            }
        }
    }
    for (int i = 0; i < options_.workers; ++i) {
        workers_.emplace_back([this] { workerLoop(); });
    }
}

SvgRasterCache::~SvgRasterCache()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        previewJobs_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
    for (auto& done : done_) {
        SDL_FreeSurface(done.surface);
    }
    clear();
}

SvgRasterCache::Slot& SvgRasterCache::slot(const std::string& id)
{
    Slot& slot = slots_[id];
    if (!slot.loaded) {
        slot.loaded = true;
        std::string path = options_.artDir + "/" + id + ".svg";
        auto text = readFile(path);
        if (text) {
            slot.art = parseSvgArt(*text);
        }
        if (!slot.art) {
            std::string message = text ? "Art is not a usable SVG: " + path : "Art not found: " + path;
            if (options_.warn) {
                options_.warn(message);
            } else {
                std::fprintf(stderr, "%s\n", message.c_str());
            }
        }
    }
    return slot;
}

const SvgArt* SvgRasterCache::art(const std::string& id)
{
    Slot& found = slot(id);
    return found.art ? &*found.art : nullptr;
}

bool SvgRasterCache::heldForTwoFrames(Slot& slot, int width, int height)
{
    for (auto& miss : slot.misses) {
        if (miss.width == width && miss.height == height) {
            if (miss.lastFrame + 1 < frame_) {
                miss.firstFrame = frame_;
            }
            miss.lastFrame = frame_;
            return miss.firstFrame < frame_;
        }
    }
    slot.misses.push_back({width, height, frame_, frame_});
    return false;
}

SvgRasterCache::Lookup SvgRasterCache::lookup(const std::string& id, int width, int height)
{
    Slot& found = slot(id);
    if (!found.art) {
        return {};
    }
    int exact = -1;
    int standIn = -1;
    double standInDistance = 0.0;
    for (int i = 0; i < int(found.sizes.size()); ++i) {
        const Size& size = found.sizes[i];
        if (size.width == width && size.height == height) {
            exact = i;
        } else if (size.texture != nullptr) {
            // The nearest size by area, preferring larger ones a little: shrinking looks better.
            double ratio = double(size.width) * size.height / (double(width) * height);
            double distance = std::abs(std::log(ratio)) - (ratio > 1.0 ? 0.1 : 0.0);
            if (standIn < 0 || distance < standInDistance) {
                standIn = i;
                standInDistance = distance;
            }
        }
    }
    if (exact < 0 && (standIn < 0 || heldForTwoFrames(found, width, height))) {
        bool firstSight = standIn < 0 && found.sizes.empty();
        found.sizes.push_back(Size{width, height});
        exact = int(found.sizes.size()) - 1;
        bool previewed = firstSight && !workers_.empty() &&
                         (width / previewDivisor) * (height / previewDivisor) >= smallestPreview;
        // Small art is cheap: it goes ahead with the previews, so a new scene is whole quickly.
        queue(id, found, found.sizes[exact], previewed ? Queue::Normal : Queue::Urgent);
        if (previewed) {
            // A quick raster at a quarter of the size, blown up to the full size on the worker: a new
            // scene shows at once, soft for a moment, and every blit stays unscaled.
            queue(id, found, found.sizes[exact], Queue::Preview);
        }
    }
    if (exact >= 0 && found.sizes[exact].texture != nullptr) {
        Size& size = found.sizes[exact];
        size.lastUsed = frame_;
        if (size.provisional) {
            frameIncomplete_ = true;
        }
        return {size.texture, true};
    }
    if (exact >= 0 && found.sizes[exact].queued) {
        frameIncomplete_ = true;
    }
    if (standIn >= 0) {
        found.sizes[standIn].lastUsed = frame_;
        return {found.sizes[standIn].texture, false};
    }
    return {};
}

void SvgRasterCache::queue(const std::string& id, Slot& slot, Size& size, Queue kind)
{
    if (workers_.empty()) {
        SDL_Surface* surface = rasteriseSvg(slot.art->sizedText(size.width, size.height), size.width,
                                            size.height, textureFormat_);
        adopt(Done{id, size.width, size.height, surface, false});
        return;
    }
    size.queued = true;
    Job job{id, size.width, size.height, 1, {}};
    if (kind == Queue::Preview) {
        job.divisor = previewDivisor;
        job.text = slot.art->sizedText(size.width / previewDivisor, size.height / previewDivisor);
    } else {
        job.text = slot.art->sizedText(size.width, size.height);
    }
    {
        std::lock_guard lock(mutex_);
        (kind == Queue::Normal ? jobs_ : previewJobs_).push_back(std::move(job));
    }
    wake_.notify_one();
}

void SvgRasterCache::adopt(Done done)
{
    auto found = slots_.find(done.id);
    Size* size = nullptr;
    if (found != slots_.end()) {
        for (auto& candidate : found->second.sizes) {
            if (candidate.width == done.width && candidate.height == done.height) {
                size = &candidate;
            }
        }
    }
    // Dropped when its size was cleared meanwhile, or a preview that lost the race to the full raster.
    if (size == nullptr || (done.provisional && (size->texture != nullptr || !size->queued))) {
        SDL_FreeSurface(done.surface);
        return;
    }
    if (!done.provisional) {
        size->queued = false;
        ++rasterised_;
    }
    SDL_Texture* texture =
        done.surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, done.surface) : nullptr;
    SDL_FreeSurface(done.surface);
    if (texture == nullptr) {
        if (done.provisional) {
            return;
        }
        size->failed = true;
        std::string message = "Art could not be rasterised: " + done.id + " at " +
                              std::to_string(done.width) + "x" + std::to_string(done.height) + " (" +
                              SDL_GetError() + ")";
        if (options_.warn) {
            options_.warn(message);
        } else {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (size->texture != nullptr) {
        SDL_DestroyTexture(size->texture); // the provisional one
    } else {
        bytes_ += bytesOf(done.width, done.height);
    }
    size->texture = texture;
    size->provisional = done.provisional;
    size->lastUsed = frame_;
}

void SvgRasterCache::uploadFinished(bool all)
{
    std::vector<Done> taken;
    {
        std::lock_guard lock(mutex_);
        std::size_t pixels = 0;
        std::size_t count = 0;
        while (count < done_.size() && (all || count == 0 || pixels < options_.uploadPixelsPerFrame)) {
            pixels += std::size_t(done_[count].width) * done_[count].height;
            ++count;
        }
        taken.assign(done_.begin(), done_.begin() + std::ptrdiff_t(count));
        done_.erase(done_.begin(), done_.begin() + std::ptrdiff_t(count));
    }
    for (auto& done : taken) {
        adopt(std::move(done));
    }
}

void SvgRasterCache::beginFrame()
{
    ++frame_;
    frameIncomplete_ = false;
    uploadFinished(false);
    for (auto& [id, slot] : slots_) {
        std::erase_if(slot.misses, [&](const Miss& miss) { return miss.lastFrame + 2 < frame_; });
    }
    evictOverBudget();
}

void SvgRasterCache::finishPending()
{
    if (!workers_.empty()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return jobs_.empty() && previewJobs_.empty() && running_ == 0; });
    }
    uploadFinished(true);
}

void SvgRasterCache::evictOverBudget()
{
    if (bytes_ <= options_.budgetBytes) {
        return;
    }
    struct Candidate {
        unsigned long long lastUsed;
        Slot* slot;
        int width;
        int height;
    };
    std::vector<Candidate> candidates;
    for (auto& [id, slot] : slots_) {
        for (auto& size : slot.sizes) {
            // Textures drawn in the last frame stay: evicting them would only rasterise them again.
            if (size.texture != nullptr && size.lastUsed + 1 < frame_) {
                candidates.push_back({size.lastUsed, &slot, size.width, size.height});
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const auto& candidate : candidates) {
        if (bytes_ <= options_.budgetBytes) {
            break;
        }
        auto& sizes = candidate.slot->sizes;
        auto it = std::find_if(sizes.begin(), sizes.end(), [&](const Size& size) {
            return size.width == candidate.width && size.height == candidate.height;
        });
        SDL_DestroyTexture(it->texture);
        bytes_ -= bytesOf(it->width, it->height);
        sizes.erase(it);
    }
}

void SvgRasterCache::clear()
{
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        previewJobs_.clear();
    }
    finishPending();
    for (auto& [id, slot] : slots_) {
        for (auto& size : slot.sizes) {
            if (size.texture != nullptr) {
                SDL_DestroyTexture(size.texture);
            }
        }
        slot.sizes.clear();
        slot.misses.clear();
    }
    bytes_ = 0;
}

bool SvgRasterCache::hasAny(const std::string& id) const
{
    auto found = slots_.find(id);
    if (found == slots_.end()) {
        return false;
    }
    return std::any_of(found->second.sizes.begin(), found->second.sizes.end(),
                       [](const Size& size) { return size.texture != nullptr; });
}

std::size_t SvgRasterCache::textureCount() const
{
    std::size_t count = 0;
    for (const auto& [id, slot] : slots_) {
        for (const auto& size : slot.sizes) {
            count += size.texture != nullptr ? 1 : 0;
        }
    }
    return count;
}

std::size_t SvgRasterCache::pending() const
{
    std::lock_guard lock(mutex_);
    return jobs_.size() + previewJobs_.size() + std::size_t(running_) + done_.size();
}

void SvgRasterCache::workerLoop()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty() || !previewJobs_.empty(); });
        if (stopping_) {
            return;
        }
        auto& from = previewJobs_.empty() ? jobs_ : previewJobs_;
        Job job = std::move(from.front());
        from.pop_front();
        ++running_;
        lock.unlock();
        SDL_Surface* surface = nullptr;
        if (job.divisor == 1) {
            surface = rasteriseSvg(job.text, job.width, job.height, textureFormat_);
        } else if (SDL_Surface* small = rasteriseSvg(job.text, job.width / job.divisor,
                                                     job.height / job.divisor, SDL_PIXELFORMAT_ARGB8888)) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface != nullptr && SDL_SoftStretchLinear(small, nullptr, surface, nullptr) != 0) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
            SDL_FreeSurface(small);
            if (surface != nullptr && textureFormat_ != 0 && textureFormat_ != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
                SDL_FreeSurface(surface);
                surface = converted;
            }
        }
        lock.lock();
        --running_;
        done_.push_back(Done{std::move(job.id), job.width, job.height, surface, job.divisor != 1});
        if (jobs_.empty() && previewJobs_.empty() && running_ == 0) {
            idle_.notify_all();
        }
    }
}

} // namespace eng
