#include "engine/backend/svg_raster_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>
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

std::size_t bytesOf(int width, int height)
{
    return std::size_t(width) * std::size_t(height) * 4;
}

namespace fs = std::filesystem;

// The entry layout: a fixed header of little-endian 32- and 64-bit words, then the rows, 4 bytes a pixel.
constexpr char entryMagic[4] = {'T', 'V', 'R', 'C'};
constexpr std::uint32_t entryVersion = 2;
constexpr std::size_t headerBytes = 48;

std::uint32_t rasteriserVersion()
{
    const SDL_version* image = IMG_Linked_Version();
    return std::uint32_t(image->major) << 16 | std::uint32_t(image->minor) << 8 | image->patch;
}

// A checksum of the pixels, fast enough for megabytes per entry: 64-bit words mixed by multiplication.
// Taken in pieces: every piece but the last must be a whole number of words.
class PixelChecksum {
public:
    explicit PixelChecksum(std::size_t total) : hash_(0x9e3779b97f4a7c15ull ^ total) {}
    void add(const unsigned char* bytes, std::size_t size)
    {
        std::size_t words = size / 8;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i * 8, 8);
            hash_ = (hash_ ^ word) * 0xff51afd7ed558ccdull;
            hash_ ^= hash_ >> 29;
        }
        for (std::size_t i = words * 8; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_;
};

std::uint64_t pixelChecksum(const unsigned char* bytes, std::size_t size)
{
    PixelChecksum checksum(size);
    checksum.add(bytes, size);
    return checksum.value();
}

struct EntryHeader {
    std::uint32_t version = 0;
    std::uint32_t rasteriser = 0;
    std::uint32_t format = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t contentHash = 0;
    std::uint64_t checksum = 0;
    std::uint32_t flags = 0; // opaqueFlag
};

constexpr std::uint32_t opaqueFlag = 1;

void put32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

void put64(unsigned char* at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::uint64_t get(const unsigned char* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

void encodeHeader(const EntryHeader& header, unsigned char* out)
{
    std::memset(out, 0, headerBytes);
    std::memcpy(out, entryMagic, 4);
    put32(out + 4, header.version);
    put32(out + 8, header.rasteriser);
    put32(out + 12, header.format);
    put32(out + 16, header.width);
    put32(out + 20, header.height);
    put64(out + 24, header.contentHash);
    put64(out + 32, header.checksum);
    put32(out + 40, header.flags);
}

std::optional<EntryHeader> decodeHeader(const unsigned char* in)
{
    if (std::memcmp(in, entryMagic, 4) != 0) {
        return std::nullopt;
    }
    EntryHeader header;
    header.version = std::uint32_t(get(in + 4, 4));
    header.rasteriser = std::uint32_t(get(in + 8, 4));
    header.format = std::uint32_t(get(in + 12, 4));
    header.width = std::uint32_t(get(in + 16, 4));
    header.height = std::uint32_t(get(in + 20, 4));
    header.contentHash = get(in + 24, 8);
    header.checksum = get(in + 32, 8);
    header.flags = std::uint32_t(get(in + 40, 4));
    return header;
}

} // namespace

// Whether every pixel of a 32-bit surface is fully opaque.
bool isOpaque(const SDL_Surface* surface)
{
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) {
        return surface != nullptr && surface->format->Amask == 0;
    }
    const Uint32 mask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          std::size_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & mask) != mask) {
                return false;
            }
        }
    }
    return true;
}

namespace {

std::string hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::uint64_t contentHashOf(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

fs::path RasterStore::pathOf(std::uint64_t contentHash, int width, int height) const
{
    return folder_ / (hex(contentHash) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".raster");
}

bool RasterStore::has(std::uint64_t contentHash, int width, int height) const
{
    std::error_code error;
    return enabled() && fs::is_regular_file(pathOf(contentHash, width, height), error);
}

RasterStore::Opened RasterStore::open(std::uint64_t contentHash, int width, int height, unsigned format) const
{
    Opened result;
    if (!enabled()) {
        return result;
    }
    fs::path path = pathOf(contentHash, width, height);
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        return result; // not made yet
    }
    auto fail = [&](const std::string& why) {
        result.problem = path.string() + " " + why;
        return std::move(result);
    };
    unsigned char head[headerBytes];
    if (!file->read(reinterpret_cast<char*>(head), headerBytes)) {
        return fail("is damaged (shorter than its header)");
    }
    auto header = decodeHeader(head);
    if (!header) {
        return fail("is damaged (not a raster entry)");
    }
    if (header->version != entryVersion || header->rasteriser != rasteriserVersion() || header->format != format ||
        header->width != std::uint32_t(width) || header->height != std::uint32_t(height) ||
        header->contentHash != contentHash) {
        return fail("is stale (made by another version or for other pixels)");
    }
    const std::size_t pixelBytes = std::size_t(width) * std::size_t(height) * 4;
    std::error_code error;
    if (fs::file_size(path, error) != headerBytes + pixelBytes || error) {
        return fail("is damaged (its size does not match its header)");
    }
    // The whole entry is checked before any of it is used; it is read again, from the page cache, as
    // it goes into its texture.
    PixelChecksum checksum(pixelBytes);
    std::vector<unsigned char> chunk(64u << 10);
    for (std::size_t done = 0; done < pixelBytes;) {
        std::size_t take = std::min(chunk.size(), pixelBytes - done);
        if (!file->read(reinterpret_cast<char*>(chunk.data()), std::streamsize(take))) {
            return fail("is damaged (its size does not match its header)");
        }
        checksum.add(chunk.data(), take);
        done += take;
    }
    if (checksum.value() != header->checksum) {
        return fail("is damaged (its pixels do not match their checksum)");
    }
    file->seekg(std::streamoff(headerBytes));
    result.file = std::move(file);
    result.opaque = (header->flags & opaqueFlag) != 0;
    return result;
}

RasterStore::Read RasterStore::read(std::uint64_t contentHash, int width, int height, unsigned format) const
{
    Read result;
    Opened opened = open(contentHash, width, height, format);
    result.problem = std::move(opened.problem);
    if (!opened.file) {
        return result;
    }
    result.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (result.surface == nullptr) {
        result.problem = std::string("could not be read (") + SDL_GetError() + ")";
        return result;
    }
    const std::size_t row = std::size_t(width) * 4;
    auto* pixels = static_cast<unsigned char*>(result.surface->pixels);
    for (int y = 0; y < height; ++y) {
        opened.file->read(reinterpret_cast<char*>(pixels + std::size_t(y) * result.surface->pitch),
                          std::streamsize(row));
    }
    if (!*opened.file) {
        SDL_FreeSurface(result.surface);
        result.surface = nullptr;
        result.problem = "could not be read";
    }
    return result;
}

std::optional<std::string> RasterStore::write(std::uint64_t contentHash, int width, int height, SDL_Surface* surface)
{
    if (!enabled() || surface == nullptr || surface->format->BytesPerPixel != 4) {
        return std::nullopt;
    }
    std::error_code error;
    if (!folderMade_.load()) {
        fs::create_directories(folder_, error);
        if (error || !fs::is_directory(folder_, error)) {
            unwritable_ = true;
            return "the folder " + folder_.string() + " cannot be made (" +
                   (error ? error.message() : std::string("a file is in its way")) + ")";
        }
        folderMade_ = true;
    }
    const std::size_t row = std::size_t(width) * 4;
    std::vector<unsigned char> rows(row * height);
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        std::memcpy(rows.data() + row * y, pixels + std::size_t(y) * surface->pitch, row);
    }
    EntryHeader header{entryVersion,      rasteriserVersion(), surface->format->format,
                       std::uint32_t(width), std::uint32_t(height), contentHash,
                       pixelChecksum(rows.data(), rows.size()), isOpaque(surface) ? opaqueFlag : 0};
    unsigned char head[headerBytes];
    encodeHeader(header, head);

    static std::atomic<unsigned> serial{0};
    fs::path final = pathOf(contentHash, width, height);
    fs::path temporary = final;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(head), std::streamsize(headerBytes));
        file.write(reinterpret_cast<const char*>(rows.data()), std::streamsize(rows.size()));
        file.close();
        if (!file) {
            fs::remove(temporary, error);
            unwritable_ = true;
            return "the folder " + folder_.string() + " cannot be written";
        }
    }
    fs::rename(temporary, final, error);
    if (error) {
        fs::remove(temporary, error);
        unwritable_ = true;
        return "the folder " + folder_.string() + " cannot be written";
    }
    return std::nullopt;
}

void RasterStore::prune(std::uintmax_t keepBytes) const
{
    std::error_code error;
    struct Entry {
        fs::file_time_type written;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".raster" || !it->is_regular_file(error)) {
            continue;
        }
        Entry entry{it->last_write_time(error), it->file_size(error), it->path()};
        total += entry.size;
        entries.push_back(std::move(entry));
    }
    if (total <= keepBytes) {
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const auto& entry : entries) {
        if (total <= keepBytes) {
            break;
        }
        if (fs::remove(entry.path, error)) {
            total -= entry.size;
        }
    }
}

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
    if (exact < 0 && (standIn < 0 || heldLongEnough(found, width, height))) {
        bool firstSight = standIn < 0 && found.sizes.empty();
        found.sizes.push_back(Size{width, height});
        exact = int(found.sizes.size()) - 1;
        bool previewed = firstSight && !workers_.empty() && options_.previews &&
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
        return {size.texture, true, size.opaque};
    }
    if (exact >= 0 && found.sizes[exact].queued) {
        frameIncomplete_ = true;
    }
    if (standIn >= 0) {
        found.sizes[standIn].lastUsed = frame_;
        return {found.sizes[standIn].texture, false, found.sizes[standIn].opaque};
    }
    return {};
}

void SvgRasterCache::warn(const std::string& message) const
{
    if (options_.warn) {
        options_.warn(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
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
        hasPixels ? SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, done.width, done.height) : nullptr;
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
            if (all && next->surface != nullptr) {
                // Completing a frame of a new scene: the old scene's art (drawn last frame, not in this
                // one) makes room before the new art piles on top of it.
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
            // At most half a megapixel a read, so the buffer stays small however the frame goes.
            rows = std::min(rows, std::max(1, int((512u << 10) / std::size_t(upload.done.width))));
            band.h = rows;
            const std::size_t row = std::size_t(upload.done.width) * 4;
            band_.resize(row * std::size_t(rows));
            if (!upload.done.entry->read(reinterpret_cast<char*>(band_.data()), std::streamsize(band_.size()))) {
                abandonUpload();
                continue;
            }
            SDL_UpdateTexture(upload.texture, &band, band_.data(), int(row));
        }
        upload.nextRow += rows;
        spent += std::size_t(rows) * std::size_t(upload.done.width);
        if (upload.nextRow >= upload.done.height) {
            completeUpload();
        }
    }
}

void SvgRasterCache::beginFrame(bool redraw)
{
    frameIncomplete_ = false;
    if (redraw) {
        uploadFinished(true);
        return;
    }
    ++frame_;
    uploadFinished(false);
    for (auto& [id, slot] : slots_) {
        std::erase_if(slot.misses, [&](const Miss& miss) { return miss.lastFrame + 2 < frame_; });
    }
    releaseIdle();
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
