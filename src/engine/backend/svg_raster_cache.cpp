#include "engine/backend/svg_raster_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#endif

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
// A size of a piece not drawn for this long while another size of it is drawn is released.
constexpr unsigned long long supersededFrames = 30;
constexpr int smallestPreview = 32 * 32;
// Rows read from a disk entry on their way into a texture, at most this many bytes at a time.
constexpr std::size_t bandBytes = 256u << 10;

std::size_t bytesOf(int width, int height)
{
    return std::size_t(width) * std::size_t(height) * 4;
}

// A scene's art going idle means the scene is gone: what it freed in small blocks (its objects, text,
// parsed art) lies in the heap, resident, until the allocator is asked to give it back (3 MB after a
// scene of the tour). glibc does that on request; off the main thread, as it takes about a millisecond.
constexpr std::size_t heapReturnBytes = 1u << 20;

void returnFreedHeap()
{
#ifdef __GLIBC__
    try {
        std::thread([] { malloc_trim(0); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the blocks stay until the next scene's art goes.
    }
#endif
}

} // namespace

namespace {

// Whether `from` and `to` are the same 32-bit pixels with red and blue trading places (RGBA bytes
// against ARGB words, as the rasteriser's and the renderer's formats are on little-endian machines).
bool redBlueSwapped(Uint32 from, Uint32 to)
{
    const std::pair<Uint32, Uint32> pairs[] = {{SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888},
                                               {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}};
    return std::any_of(std::begin(pairs), std::end(pairs), [&](const auto& pair) {
        return (pair.first == from && pair.second == to) || (pair.first == to && pair.second == from);
    });
}

// Converts by swapping red and blue where the pixels lie: a full-screen piece would otherwise have two
// copies alive at once (16 MB of the map's background). The pixels change owner to a surface labelled
// with the new format; null leaves `surface` as it was.
SDL_Surface* swapRedAndBlueInPlace(SDL_Surface* surface, Uint32 format)
{
    if (!redBlueSwapped(surface->format->format, format) || SDL_MUSTLOCK(surface) ||
        (surface->flags & SDL_PREALLOC) != 0) {
        return nullptr;
    }
    SDL_Surface* relabelled = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                                 surface->pitch, format);
    if (relabelled == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + std::size_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = row[x];
            row[x] = (pixel & 0xff00ff00u) | (pixel & 0x000000ffu) << 16 | (pixel & 0x00ff0000u) >> 16;
        }
    }
    // The new surface frees the pixels the way the old one would have; the old one leaves them be.
    relabelled->flags = (relabelled->flags & ~Uint32(SDL_PREALLOC)) | (surface->flags & SDL_SIMD_ALIGNED);
    surface->flags |= SDL_PREALLOC;
    SDL_FreeSurface(surface);
    return relabelled;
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
        if (SDL_Surface* swapped = swapRedAndBlueInPlace(surface, format)) {
            return swapped;
        }
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

SvgRasterCache::SvgRasterCache(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(std::move(options)), store_(options_.diskCacheDir)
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
    if (store_.enabled()) {
        // Sizes come and go with window sizes and art changes; the folder keeps the newest few hundred MB.
        std::thread([folder = store_.folder()] { RasterStore(folder).prune(384u << 20); }).detach();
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
    done_.clear();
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
            slot.contentHash = contentHashOf(*text);
        }
        if (!slot.art) {
            warn(text ? "Art is not a usable SVG: " + path : "Art not found: " + path);
        }
    }
    return slot;
}

const SvgArt* SvgRasterCache::art(const std::string& id)
{
    Slot& found = slot(id);
    return found.art ? &*found.art : nullptr;
}

bool SvgRasterCache::heldLongEnough(Slot& slot, int width, int height)
{
    for (auto& miss : slot.misses) {
        if (miss.width == width && miss.height == height) {
            if (miss.lastFrame + 1 < frame_) {
                miss.firstFrame = frame_;
            }
            miss.lastFrame = frame_;
            return frame_ - miss.firstFrame + 1 >= options_.holdFrames;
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
    // A full raster a pixel off in width and height stands in for good: the painter draws it at its own
    // size, centred (the girl's layers move through sizes a pixel apart, each a rasterisation).
    bool closeEnough = standIn >= 0 && !found.sizes[standIn].provisional &&
                       std::abs(found.sizes[standIn].width - width) <= 1 &&
                       std::abs(found.sizes[standIn].height - height) <= 1;
    if (exact < 0 && !closeEnough && (standIn < 0 || heldLongEnough(found, width, height))) {
        bool firstSight = standIn < 0 && found.sizes.empty();
        found.sizes.push_back(Size{width, height});
        exact = int(found.sizes.size()) - 1;
        bool previewed = firstSight && !workers_.empty() && options_.previews &&
                         (width / previewDivisor) * (height / previewDivisor) >= smallestPreview;
        // Without workers the raster is made and put in right here: the positions above must hold.
        lookingUp_ = true;
        // Small art is cheap: it goes ahead with the previews, so a new scene is whole quickly.
        queue(id, found, found.sizes[exact], previewed ? Queue::Normal : Queue::Urgent);
        if (previewed) {
            // A quick raster at a quarter of the size, blown up to the full size on the worker: a new
            // scene shows at once, soft for a moment, and every blit stays unscaled.
            queue(id, found, found.sizes[exact], Queue::Preview);
        }
        lookingUp_ = false;
    }
    if (exact >= 0 && found.sizes[exact].texture != nullptr) {
        Size& size = found.sizes[exact];
        size.lastUsed = frame_;
        size.lastExact = frame_;
        size.lastDrawnExact = frame_;
        if (size.provisional) {
            frameIncomplete_ = true;
        }
        return {size.texture, true, size.opaque, false, size.provisional};
    }
    bool pending = exact >= 0 && found.sizes[exact].queued;
    if (pending) {
        frameIncomplete_ = true;
    }
    if (standIn >= 0) {
        found.sizes[standIn].lastUsed = frame_;
        if (closeEnough) {
            found.sizes[standIn].lastExact = frame_; // drawn at its own size: not to be dropped as a stand-in
        }
        return {found.sizes[standIn].texture, false, found.sizes[standIn].opaque, pending};
    }
    return {nullptr, false, false, pending};
}

void SvgRasterCache::warn(const std::string& message) const
{
    if (options_.warn) {
        options_.warn(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

void SvgRasterCache::prepare(const std::string& id, int width, int height)
{
    if (workers_.empty() || width <= 0 || height <= 0) {
        return;
    }
    Slot& found = slot(id);
    if (!found.art) {
        return;
    }
    for (auto& size : found.sizes) {
        if (size.width == width && size.height == height) {
            size.lastUsed = frame_;
            size.lastExact = frame_; // asked for at its own size: no stand-in to drop
            return;
        }
    }
    found.sizes.push_back(Size{width, height});
    found.sizes.back().lastUsed = frame_;
    found.sizes.back().lastExact = frame_;
    queue(id, found, found.sizes.back(), Queue::Normal);
}

std::vector<SvgRasterCache::DrawnSize> SvgRasterCache::drawnThisFrame() const
{
    std::vector<DrawnSize> drawn;
    for (const auto& [id, slot] : slots_) {
        for (const auto& size : slot.sizes) {
            if (size.lastDrawnExact == frame_ && size.texture != nullptr && !size.provisional) {
                drawn.push_back({id, size.width, size.height});
            }
        }
    }
    return drawn;
}

void SvgRasterCache::queue(const std::string& id, Slot& slot, Size& size, Queue kind)
{
    Job job{id, size.width, size.height, 1, {}, slot.contentHash};
    if (kind == Queue::Preview) {
        job.divisor = previewDivisor;
        job.text = slot.art->sizedText(size.width / previewDivisor, size.height / previewDivisor);
    } else {
        job.text = slot.art->sizedText(size.width, size.height);
    }
    if (workers_.empty()) {
        startUpload(make(std::move(job)));
        if (uploading_) {
            uploadFinished(true);
        }
        return;
    }
    size.queued = true;
    {
        std::lock_guard lock(mutex_);
        (kind == Queue::Normal ? jobs_ : previewJobs_).push_back(std::move(job));
    }
    wake_.notify_one();
}

// Runs on a worker (or on the spot without workers): the full raster from the disk store when an
// earlier run made it, else rasterised and stored; a preview rasterised small and stretched.
SvgRasterCache::Done SvgRasterCache::make(Job job) const
{
    Done done{std::move(job.id), job.width, job.height, nullptr, job.divisor != 1, false, {}, nullptr, 0};
    if (job.divisor != 1) {
        // Reading the full raster back is quicker than any preview.
        if (store_.has(job.contentHash, job.width, job.height)) {
            return done;
        }
        SDL_Surface* small = rasteriseSvg(job.text, job.width / job.divisor, job.height / job.divisor,
                                          SDL_PIXELFORMAT_ARGB8888);
        if (small == nullptr) {
            return done;
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, SDL_PIXELFORMAT_ARGB8888);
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
        done.surface = surface;
        return done;
    }
    unsigned format = textureFormat_ != 0 ? textureFormat_ : unsigned(SDL_PIXELFORMAT_ARGB8888);
    done.format = format;
    // A stored entry goes into its texture straight from the file: no second copy of its pixels.
    RasterStore::Opened stored = store_.open(job.contentHash, job.width, job.height, format);
    if (stored.file) {
        done.entry = std::move(stored.file);
        done.fromDisk = true;
        done.opaque = stored.opaque;
        return done;
    }
    if (!stored.problem.empty()) {
        done.notes.push_back("Art cache entry " + stored.problem + "; made it again");
    }
    done.surface = rasteriseSvg(job.text, job.width, job.height, format);
    done.opaque = isOpaque(done.surface);
    if (auto problem = store_.write(job.contentHash, job.width, job.height, done.surface)) {
        if (!storeFailureNoted_.exchange(true)) {
            done.notes.push_back("Art cache off for this run: " + *problem);
        }
    } else if (done.surface != nullptr && bytesOf(job.width, job.height) > bandBytes) {
        // A large piece goes into its texture from the entry just written, band by band, like one read
        // back from the store: its surface goes now instead of lying beside the texture it fills.
        RasterStore::Opened written = store_.open(job.contentHash, job.width, job.height, format, false);
        if (written.file) {
            SDL_FreeSurface(done.surface);
            done.surface = nullptr;
            done.entry = std::move(written.file);
        }
    }
    return done;
}

// Starts turning a finished raster into a texture; the pixels go in by bands of rows over the next
// frames (uploadFinished), so a full-screen piece never lands in one frame.
void SvgRasterCache::startUpload(Done done)
{
    for (const auto& note : done.notes) {
        warn(note);
    }
    Size* size = sizeOf(done.id, done.width, done.height);
    // Dropped when its size was cleared meanwhile, or a preview that lost the race to the full raster.
    if (size == nullptr || (done.provisional && (size->texture != nullptr || !size->queued))) {
        SDL_FreeSurface(done.surface);
        return;
    }
    bool hasPixels = done.surface != nullptr || done.entry != nullptr;
    unsigned format = done.surface != nullptr ? done.surface->format->format : done.format;
    SDL_Texture* texture =
        hasPixels ? SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, done.width, done.height)
                  : nullptr;
    if (texture == nullptr) {
        SDL_FreeSurface(done.surface);
        if (!done.provisional) {
            size->queued = false;
            size->failed = true;
            ++rasterised_;
            warn("Art could not be rasterised: " + done.id + " at " + std::to_string(done.width) + "x" +
                 std::to_string(done.height) + " (" + SDL_GetError() + ")");
        }
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    uploading_ = Upload{std::move(done), texture, 0};
}

// The entry checked on the worker could not be read again: its size is forgotten, so the next draw
// queues it anew and the store's check has its say.
void SvgRasterCache::abandonUpload()
{
    Upload upload = std::move(*uploading_);
    uploading_.reset();
    SDL_DestroyTexture(upload.texture);
    auto found = slots_.find(upload.done.id);
    if (found == slots_.end()) {
        return;
    }
    auto& sizes = found->second.sizes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width == upload.done.width && sizes[i].height == upload.done.height) {
            destroySize(found->second, i);
            return;
        }
    }
}

// The last band is in: the texture replaces the size's preview, if any, and can be drawn.
void SvgRasterCache::completeUpload()
{
    Upload upload = std::move(*uploading_);
    uploading_.reset();
    const Done& done = upload.done;
    SDL_FreeSurface(done.surface);
    Size* size = sizeOf(done.id, done.width, done.height);
    if (size == nullptr || (done.provisional && (size->texture != nullptr || !size->queued))) {
        SDL_DestroyTexture(upload.texture);
        return;
    }
    if (!done.provisional) {
        size->queued = false;
        ++(done.fromDisk ? readFromDisk_ : rasterised_);
    }
    if (size->texture != nullptr) {
        SDL_DestroyTexture(size->texture); // the provisional one
    } else {
        bytes_ += bytesOf(done.width, done.height);
    }
    size->texture = upload.texture;
    size->provisional = done.provisional;
    size->opaque = done.opaque && !done.provisional;
    size->lastUsed = frame_;
    size->lastExact = frame_; // made for its own size: not a stand-in yet
    if (!done.provisional) {
        arrivals_.push_back({done.id, done.width, done.height});
    }
}

// A size drawn last for another (a girl's layer one pixel taller for her idle motion, shown from the
// size before while its own raster was made) is not needed once that raster is in. Over budget it goes
// as soon as no lookup is running (lookups hold positions in the sizes), rather than staying beside its
// successor for the rest of the frame and the next.
void SvgRasterCache::releaseStandIns()
{
    if (lookingUp_) {
        return;
    }
    std::vector<Arrival> arrivals = std::move(arrivals_);
    arrivals_.clear();
    for (const auto& arrival : arrivals) {
        auto found = slots_.find(arrival.id);
        if (found != slots_.end() && bytes_ > options_.budgetBytes) {
            dropStandIns(found->second);
        }
    }
}

// A size just made was drawn at its own size when it came in, so it is never taken for a stand-in.
void SvgRasterCache::dropStandIns(Slot& slot)
{
    for (std::size_t i = slot.sizes.size(); i-- > 0;) {
        const Size& size = slot.sizes[i];
        if (size.texture != nullptr && !size.queued && size.lastExact < size.lastUsed) {
            destroySize(slot, i);
        }
    }
}

SvgRasterCache::Size* SvgRasterCache::sizeOf(const std::string& id, int width, int height)
{
    auto found = slots_.find(id);
    if (found == slots_.end()) {
        return nullptr;
    }
    for (auto& candidate : found->second.sizes) {
        if (candidate.width == width && candidate.height == height) {
            return &candidate;
        }
    }
    return nullptr;
}

void SvgRasterCache::uploadFinished(bool all)
{
    std::size_t budget = std::max<std::size_t>(options_.uploadPixelsPerFrame, 1);
    std::size_t spent = 0;
    while (all || spent < budget) {
        if (!uploading_) {
            std::optional<Done> next;
            {
                std::lock_guard lock(mutex_);
                if (done_.empty()) {
                    break;
                }
                next = std::move(done_.front());
                done_.erase(done_.begin());
            }
            if (all && (next->surface != nullptr || next->entry != nullptr)) {
                // Completing a frame of a new scene: the old scene's art (drawn last frame, not in this
                // one) makes room before the new art piles on top of it, whether the new art was
                // rasterised or is read from the disk store.
                evictOverBudget(frame_, bytesOf(next->width, next->height));
            }
            startUpload(std::move(*next));
            continue;
        }
        Upload& upload = *uploading_;
        SDL_Surface* surface = upload.done.surface;
        int rows = upload.done.height - upload.nextRow;
        if (!all) {
            rows = std::clamp(int((budget - spent) / std::size_t(upload.done.width)), 1, rows);
        }
        SDL_Rect band{0, upload.nextRow, upload.done.width, rows};
        if (surface != nullptr) {
            SDL_UpdateTexture(upload.texture, &band,
                              static_cast<const Uint8*>(surface->pixels) +
                                  std::size_t(upload.nextRow) * surface->pitch,
                              surface->pitch);
        } else {
            // A quarter of a megabyte a read, so the buffer stays small however the frame goes.
            rows = std::min(rows, std::max(1, int(bandBytes / (std::size_t(upload.done.width) * 4))));
            band.h = rows;
            const std::size_t row = std::size_t(upload.done.width) * 4;
            band_.resize(row * std::size_t(rows));
            if (!upload.done.entry->read(reinterpret_cast<char*>(band_.data()),
                                         std::streamsize(band_.size()))) {
                abandonUpload();
                continue;
            }
            SDL_UpdateTexture(upload.texture, &band, band_.data(), int(row));
        }
        upload.nextRow += rows;
        spent += std::size_t(rows) * std::size_t(upload.done.width);
        if (upload.nextRow >= upload.done.height) {
            completeUpload();
            releaseStandIns();
        }
    }
}

void SvgRasterCache::beginFrame(bool redraw)
{
    frameIncomplete_ = false;
    if (redraw) {
        uploadFinished(true);
        releaseStandIns();
        return;
    }
    ++frame_;
    uploadFinished(false);
    releaseStandIns();
    for (auto& [id, slot] : slots_) {
        std::erase_if(slot.misses, [&](const Miss& miss) { return miss.lastFrame + 2 < frame_; });
    }
    std::size_t held = bytes_;
    releaseIdle();
    if (held - bytes_ >= heapReturnBytes) {
        returnFreedHeap();
    }
    evictOverBudget(frame_ - 1);
}

void SvgRasterCache::destroySize(Slot& slot, std::size_t index)
{
    Size& size = slot.sizes[index];
    if (size.texture != nullptr) {
        SDL_DestroyTexture(size.texture);
        bytes_ -= bytesOf(size.width, size.height);
    }
    slot.sizes.erase(slot.sizes.begin() + std::ptrdiff_t(index));
}

// Art of a scene that is gone is not drawn again soon; its textures go, and the disk store (or a
// worker) brings them back quickly if it returns. A size of a piece that has been drawn at another size
// for half a second (a girl that grew through her entrance) goes too: it is a step already passed.
void SvgRasterCache::releaseIdle()
{
    bool idleCheck = options_.idleFrames != 0 && frame_ % 16 == 0;
    for (auto& [id, slot] : slots_) {
        if (slot.sizes.empty()) {
            continue;
        }
        bool drawnNow = std::any_of(slot.sizes.begin(), slot.sizes.end(), [&](const Size& size) {
            return size.texture != nullptr && size.lastUsed + 1 >= frame_;
        });
        for (std::size_t i = slot.sizes.size(); i-- > 0;) {
            const Size& size = slot.sizes[i];
            if (size.texture == nullptr || size.queued) {
                continue;
            }
            bool superseded = drawnNow && size.lastUsed + supersededFrames < frame_;
            bool idle = idleCheck && size.lastUsed + options_.idleFrames < frame_;
            if (superseded || idle) {
                destroySize(slot, i);
            }
        }
    }
}

// Textures are made as rasters finish rather than after the last one, so the finished surfaces
// waiting for upload never add up to a whole scene's worth.
void SvgRasterCache::finishPending()
{
    // The frame that waits is drawn again from the sizes it waits for: over budget, what stood in for
    // them goes before their rasters come, not beside them.
    if (bytes_ > options_.budgetBytes && !lookingUp_) {
        for (auto& [id, slot] : slots_) {
            if (std::any_of(slot.sizes.begin(), slot.sizes.end(),
                            [](const Size& size) { return size.queued; })) {
                dropStandIns(slot);
            }
        }
    }
    if (!workers_.empty()) {
        std::unique_lock lock(mutex_);
        for (;;) {
            idle_.wait(lock, [&] {
                return !done_.empty() || (jobs_.empty() && previewJobs_.empty() && running_ == 0);
            });
            if (jobs_.empty() && previewJobs_.empty() && running_ == 0) {
                break;
            }
            lock.unlock();
            uploadFinished(true);
            lock.lock();
        }
    }
    uploadFinished(true);
    releaseStandIns();
}

void SvgRasterCache::evictOverBudget(unsigned long long keepFrom, std::size_t room)
{
    if (bytes_ + room <= options_.budgetBytes) {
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
            // Textures drawn since `keepFrom` stay: evicting them would only rasterise them again.
            if (size.texture != nullptr && size.lastUsed < keepFrom) {
                candidates.push_back({size.lastUsed, &slot, size.width, size.height});
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const auto& candidate : candidates) {
        if (bytes_ + room <= options_.budgetBytes) {
            break;
        }
        auto& sizes = candidate.slot->sizes;
        auto it = std::find_if(sizes.begin(), sizes.end(), [&](const Size& size) {
            return size.width == candidate.width && size.height == candidate.height;
        });
        destroySize(*candidate.slot, std::size_t(it - sizes.begin()));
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
#ifdef __linux__
    if (options_.lowPriorityWorkers) {
        // Linux gives each thread its own nice value.
        setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
    }
#endif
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
        Done done = make(std::move(job));
        lock.lock();
        --running_;
        done_.push_back(std::move(done));
        idle_.notify_all();
    }
}

} // namespace eng
