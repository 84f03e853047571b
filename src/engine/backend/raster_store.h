#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

// Rasters kept on disk between runs, so a second start draws from decoded pixels instead of
// rasterising again. An entry is named by the art's content hash and its pixel size, holds a header
// (format version, rasteriser version, pixel format, size, content hash, pixel checksum) and the rows,
// and is written under a temporary name and renamed into place, so a reader sees a whole entry or none.
// Safe on any thread; it keeps no state but whether its folder could be written.
class RasterStore {
public:
    // An empty folder turns the store off.
    explicit RasterStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    bool enabled() const { return !folder_.empty() && !unwritable_.load(); }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(std::uint64_t contentHash, int width, int height) const;

    // An entry whose header and checksum hold, opened at its first row; or why one that was there
    // could not be used (it is made again).
    struct Opened {
        std::unique_ptr<std::ifstream> file;
        std::string problem;
        bool opaque = false;
    };
    // `checkPixels` false trusts the rows of an entry whose header holds (one this run just wrote).
    Opened open(std::uint64_t contentHash, int width, int height, unsigned format,
                bool checkPixels = true) const;
    struct Read {
        SDL_Surface* surface = nullptr; // in `format`; the caller frees it
        std::string problem;
    };
    Read read(std::uint64_t contentHash, int width, int height, unsigned format) const;
    bool has(std::uint64_t contentHash, int width, int height) const;
    // A problem text when the entry could not be written; the first failure to make the folder turns
    // the store off for the run.
    std::optional<std::string> write(std::uint64_t contentHash, int width, int height, SDL_Surface* surface);
    // Removes the oldest entries while the folder holds more than `keepBytes`.
    void prune(std::uintmax_t keepBytes) const;

private:
    std::filesystem::path folder_;
    std::atomic<bool> unwritable_{false};
    std::atomic<bool> folderMade_{false};
};

// Whether every pixel of a 32-bit surface is fully opaque (a surface without alpha is).
bool isOpaque(const SDL_Surface* surface);

// 64-bit FNV-1a, for content hashes of art text.
std::uint64_t contentHashOf(std::string_view text);

} // namespace eng
