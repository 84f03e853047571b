/*
 * Stores 32-bit rasters as checksummed files and gives them back as open streams or SDL surfaces.
 * Writing puts a header and the rows into a temporary file, then renames it to a name built from
 * content hash and size. Opening rebuilds that name, compares the header with what the caller
 * asked for and, unless told not to, checks the pixels before rewinding to the first row; reading
 * a surface builds on opening. A failed write sets an atomic flag after which opening and writing
 * do nothing, and pruning deletes entries by age.
 */
#include "engine/backend/raster_store.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace eng {

namespace {

namespace fs = std::filesystem;

// The entry layout: a fixed header of little-endian 32- and 64-bit words, then the rows, 4 bytes a pixel.
constexpr char entryMagic[4] = {'T', 'V', 'R', 'C'};
// Raise this whenever the layout or the checksum changes: open refuses entries with another number
// as stale instead of misreading them.
constexpr std::uint32_t entryVersion = 2;
// The fields end at byte 44; the last four bytes stay zero from the memset in encodeHeader.
constexpr std::size_t headerBytes = 48;

// Packs the version of the linked SDL_image into one number, 2.6.3 becoming 0x020603, so that
// entries made under a different SDL_image are refused.
std::uint32_t rasteriserVersion()
{
    const SDL_version* image = IMG_Linked_Version();
    return std::uint32_t(image->major) << 16 | std::uint32_t(image->minor) << 8 | image->patch;
}

// A checksum of the pixels, fast enough for megabytes per entry: 64-bit words mixed by multiplication.
// Taken in pieces: every piece but the last must be a whole number of words.
class PixelChecksum {
public:
    // The total length is part of the seed, so it must be known before the first piece and be the
    // same when writing and when checking.
    explicit PixelChecksum(std::size_t total) : hash_(0x9e3779b97f4a7c15ull ^ total) {}
    void add(const unsigned char* bytes, std::size_t size)
    {
        std::size_t words = size / 8;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t word;
            // Copying the word out avoids needing the bytes to be 8-byte aligned.
            std::memcpy(&word, bytes + i * 8, 8);
            hash_ = (hash_ ^ word) * 0xff51afd7ed558ccdull;
            // Multiplication carries a change only towards higher bits; the shift folds it back
            // into the lower ones.
            hash_ ^= hash_ >> 29;
        }
        // The tail goes in byte by byte: a 3x3 raster has 36 bytes, so four words and then four
        // single bytes. A piece cut in mid-word would come here too early and change the sum.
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

// Puts the lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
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

// Undoes put32 and put64 by starting at the last, most significant byte and shifting it up as the
// others follow.
std::uint64_t get(const unsigned char* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

// The offsets must match those in decodeHeader; a change to either one also needs a new
// entryVersion.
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
    // Only 32-bit surfaces with an alpha mask are scanned. Without a mask the answer is true at
    // any depth; null, or alpha at another depth, gives false without looking at a pixel.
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
        // The cast matters where char is signed: a byte such as 0xC3 would otherwise be
        // sign-extended and flip the upper bits of the hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// Hash 0x2a at 64x32 gives 000000000000002a-64x32.raster. prune recognises entries by that
// extension.
fs::path RasterStore::pathOf(std::uint64_t contentHash, int width, int height) const
{
    return folder_ /
           (hex(contentHash) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".raster");
}

// Looks at the name alone: an entry found here can still be refused by open as stale or damaged.
// File system errors count as absent.
bool RasterStore::has(std::uint64_t contentHash, int width, int height) const
{
    std::error_code error;
    return enabled() && fs::is_regular_file(pathOf(contentHash, width, height), error);
}

RasterStore::Opened RasterStore::open(std::uint64_t contentHash, int width, int height, unsigned format,
                                      bool checkPixels) const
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
    // Moves the result out, so each use must return at once. The file member is still null at that
    // point, which is how callers tell a refusal from success.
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
    // The size and hash are compared although the name already carries them, so a renamed or
    // copied file is not taken for another raster.
    if (header->version != entryVersion || header->rasteriser != rasteriserVersion() ||
        header->format != format || header->width != std::uint32_t(width) ||
        header->height != std::uint32_t(height) || header->contentHash != contentHash) {
        return fail("is stale (made by another version or for other pixels)");
    }
    const std::size_t pixelBytes = std::size_t(width) * std::size_t(height) * 4;
    std::error_code error;
    if (fs::file_size(path, error) != headerBytes + pixelBytes || error) {
        return fail("is damaged (its size does not match its header)");
    }
    result.opaque = (header->flags & opaqueFlag) != 0;
    if (!checkPixels) {
        result.file = std::move(file);
        return result;
    }
    // The whole entry is checked before any of it is used; it is read again, from the page cache, as
    // it goes into its texture.
    PixelChecksum checksum(pixelBytes);
    // 64 KiB is a multiple of 8, as PixelChecksum needs for every piece but the last, and keeps
    // memory use flat however large the entry is.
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
    // The check consumed exactly the pixel bytes, so the stream is still good and can go back to
    // the first row.
    file->seekg(std::streamoff(headerBytes));
    result.file = std::move(file);
    return result;
}

RasterStore::Read RasterStore::read(std::uint64_t contentHash, int width, int height, unsigned format) const
{
    Read result;
    Opened opened = open(contentHash, width, height, format);
    result.problem = std::move(opened.problem);
    // With an empty problem text this means that the store is off or the entry was not made yet,
    // neither of which is an error.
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
        // Rows are packed in the file, while SDL may pad them in memory, so each one goes to its
        // own pitch offset.
        opened.file->read(reinterpret_cast<char*>(pixels + std::size_t(y) * result.surface->pitch),
                          std::streamsize(row));
    }
    // A stream stays failed after its first failed read, so one test after the loop covers every
    // row.
    if (!*opened.file) {
        SDL_FreeSurface(result.surface);
        result.surface = nullptr;
        result.problem = "could not be read";
    }
    return result;
}

std::optional<std::string> RasterStore::write(std::uint64_t contentHash, int width, int height,
                                              SDL_Surface* surface)
{
    // Nothing to store gives the same empty answer as success; a text comes back only when writing
    // was tried and failed.
    if (!enabled() || surface == nullptr || surface->format->BytesPerPixel != 4) {
        return std::nullopt;
    }
    std::error_code error;
    // Once the folder exists, later writes skip these file system calls. Two threads arriving
    // together do no harm, since creating an existing folder succeeds.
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
    // The rows are written from the surface itself: a copy would double a large piece's pixels while
    // it is stored. Only a surface with padding between its rows is gathered first.
    std::vector<unsigned char> gathered;
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    if (std::size_t(surface->pitch) != row) {
        gathered.resize(row * height);
        for (int y = 0; y < height; ++y) {
            std::memcpy(gathered.data() + row * y, pixels + std::size_t(y) * surface->pitch, row);
        }
        pixels = gathered.data();
    }
    const std::size_t pixelBytes = row * std::size_t(height);
    // The values follow the field order of EntryHeader, so reordering that struct means reordering
    // them here.
    EntryHeader header{entryVersion,
                       rasteriserVersion(),
                       surface->format->format,
                       std::uint32_t(width),
                       std::uint32_t(height),
                       contentHash,
                       pixelChecksum(pixels, pixelBytes),
                       isOpaque(surface) ? opaqueFlag : 0};
    unsigned char head[headerBytes];
    encodeHeader(header, head);

    static std::atomic<unsigned> serial{0};
    fs::path final = pathOf(contentHash, width, height);
    fs::path temporary = final;
    // The process id and the counter keep writers in other processes and threads off each other's
    // file. The name no longer ends in .raster, so prune passes it over.
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(head), std::streamsize(headerBytes));
        file.write(reinterpret_cast<const char*>(pixels), std::streamsize(pixelBytes));
        // Closing first brings out errors from data that was still buffered, so the test below
        // covers the whole file.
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
        // An entry gone since it was listed (another run pruning, a folder being cleared) is left out:
        // its size would read as the largest number there is, and every entry would be pruned.
        std::error_code noTime;
        std::error_code noSize;
        Entry entry{it->last_write_time(noTime), it->file_size(noSize), it->path()};
        if (noTime || noSize) {
            continue;
        }
        total += entry.size;
        entries.push_back(std::move(entry));
    }
    if (total <= keepBytes) {
        return;
    }
    // Age is the time of writing, not of last use. With 60, 50 and 40 bytes, oldest first, and a
    // limit of 100, removing the first leaves 90 and the loop stops.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const auto& entry : entries) {
        if (total <= keepBytes) {
            break;
        }
        // The size is subtracted only for a file this call really removed; otherwise the loop goes
        // on to the next oldest.
        if (fs::remove(entry.path, error)) {
            total -= entry.size;
        }
    }
}

} // namespace eng
