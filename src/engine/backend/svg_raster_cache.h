#pragma once

#include "engine/backend/raster_store.h"
#include "engine/backend/svg_art.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// SVG art rasterised at the pixel sizes it is drawn at, so every blit is unscaled.
//
// Each (id, width, height) is rasterised once through SDL2_image, or read back from the RasterStore when
// an earlier run made it, and kept as a texture. Textures not drawn for `idleFrames` frames are released
// (art of a scene that is gone), and when the cache is over its byte budget the least recently drawn go
// first (never one drawn in the current frame). Rasterising a large piece takes tens of milliseconds, so
// with workers it runs on worker threads (SDL surfaces and SDL2_image are safe there); the textures are
// made on the main thread at the start of later frames, a few pixels' worth per frame. With previews on,
// art seen for the first time is also rasterised at a quarter of its size ahead of the full rasters and
// stretched to the full size on the worker, so a new scene shows within a few frames, soft until its
// sharp rasters replace the previews. Otherwise a sprite draws from another size of the same art, scaled,
// or not at all. A size seen only briefly (a pulsing tween) is not rasterised while another size of
// the art exists: it draws scaled from that one until its size holds for `holdFrames` frames.
class SvgRasterCache {
public:
    struct Options {
        std::string artDir;                           // art id "girl/head" is <artDir>/girl/head.svg
        std::size_t budgetBytes = 256u << 20;         // 4 bytes per pixel of every kept texture
        int workers = 1;                              // 0: rasterise on the spot, blocking the frame
        std::function<void(const std::string&)> warn; // missing or broken art; stderr when empty
        // Pixels of finished rasters copied into textures per frame (at least a row): the copy runs on
        // the main thread, and a scene of large pieces would otherwise land in one long frame. A
        // texture is drawn only once all its rows are in.
        std::size_t uploadPixelsPerFrame = 512u << 10;
        // Rasters kept between runs; empty: none.
        std::string diskCacheDir{};
        // Quarter-size previews while the full rasters are made (for a window; pointless when every
        // frame waits for its art).
        bool previews = true;
        // A texture not drawn for this many frames is released even under budget (0: never).
        unsigned idleFrames = 120;
        // A new size of a piece that already has one is rasterised only once it has held this many
        // frames; until then it draws scaled from the nearest size (tweens and animations pass
        // through a size a frame).
        unsigned long long holdFrames = 4;
        // Workers yield the cores to the frame loop (a window that must not stall); headless frames
        // that wait for their art want the workers at full speed instead.
        bool lowPriorityWorkers = false;
    };
    SvgRasterCache(SDL_Renderer* renderer, Options options);
    ~SvgRasterCache();
    SvgRasterCache(const SvgRasterCache&) = delete;
    SvgRasterCache& operator=(const SvgRasterCache&) = delete;

    // The parsed art, read once; null when the file is missing or not SVG (logged once per id).
    const SvgArt* art(const std::string& id);

    struct Lookup {
        SDL_Texture* texture = nullptr;
        bool exact = false;  // the texture has the asked size
        bool opaque = false; // every pixel is opaque: drawn untinted-alpha and unrotated, it can be copied
        bool pending = false;     // the asked size is being rasterised or read
        bool provisional = false; // a blown-up preview until the full raster is made
    };
    // A texture to draw `id` at width x height pixels, queueing the rasterisation it needs.
    Lookup lookup(const std::string& id, int width, int height);

    // Asks for `id` at width x height ahead of its first draw (the art of a scene about to be shown):
    // queued like a drawn size, kept as if drawn this frame, but the frame is not short of it. Only
    // with workers; without them there is nobody to make it meanwhile.
    void prepare(const std::string& id, int width, int height);
    struct DrawnSize {
        std::string id;
        int width;
        int height;
    };
    // The full rasters drawn at their own size in the current frame.
    std::vector<DrawnSize> drawnThisFrame() const;

    // Called at the start of a frame: makes textures of finished rasters and keeps the budget. A redraw
    // of the same frame (to complete it) is not a new frame: it only takes every finished raster.
    void beginFrame(bool redraw = false);
    // Blocks until every queued rasterisation is done and its texture is made.
    void finishPending();
    // Whether the frame drawn since beginFrame lacked a sprite, or showed a stand-in or a preview,
    // because its raster was still queued.
    bool frameIncomplete() const { return frameIncomplete_; }

    // Whether some raster of the art, at any size, is ready to draw.
    bool hasAny(const std::string& id) const;
    std::size_t bytes() const { return bytes_; }
    std::size_t textureCount() const;
    // Rasterisations done so far, and how many are queued or running now.
    std::size_t rasterised() const { return rasterised_; }
    // Rasters read back from the disk store so far.
    std::size_t readFromDisk() const { return readFromDisk_; }
    void setWarningSink(std::function<void(const std::string&)> warn) { options_.warn = std::move(warn); }
    std::size_t pending() const;
    // Drops every texture (the next draws rasterise again); for benchmarks and memory pressure.
    void clear();

private:
    struct Size {
        int width = 0;
        int height = 0;
        SDL_Texture* texture = nullptr;
        bool queued = false;      // its full raster is on the way
        bool provisional = false; // the texture is a blown-up preview
        bool failed = false;
        bool opaque = false;
        unsigned long long lastUsed = 0;       // drawn, at its own size or for another
        unsigned long long lastExact = 0;      // drawn, prepared or made at its own size: not a stand-in
        unsigned long long lastDrawnExact = 0; // asked for at this very size (not prepared, no stand-in)
    };
    struct Miss {
        int width;
        int height;
        unsigned long long firstFrame;
        unsigned long long lastFrame;
    };
    struct Slot {
        bool loaded = false;
        std::optional<SvgArt> art;
        std::uint64_t contentHash = 0;
        std::vector<Size> sizes;
        std::vector<Miss> misses;
    };
    struct Job {
        std::string id;
        int width;
        int height;
        int divisor; // rasterise this many times smaller, then stretch to the size
        std::string text;
        std::uint64_t contentHash;
    };
    struct Done {
        std::string id;
        int width;
        int height;
        SDL_Surface* surface;
        bool provisional;
        bool fromDisk = false;
        std::vector<std::string> notes;       // for the log, written on the main thread
        std::unique_ptr<std::ifstream> entry; // instead of a surface: a checked entry of the disk store
        unsigned format = 0;
        bool opaque = false;
    };
    enum class Queue { Normal, Urgent, Preview };

    Slot& slot(const std::string& id);
    void queue(const std::string& id, Slot& slot, Size& size, Queue kind);
    struct Upload {
        Done done;
        SDL_Texture* texture = nullptr;
        int nextRow = 0;
    };
    void startUpload(Done done);
    void completeUpload();
    void abandonUpload();
    Size* sizeOf(const std::string& id, int width, int height);
    void uploadFinished(bool all);
    // Drops the least recently drawn textures not drawn since `keepFrom` until `room` more bytes fit.
    void evictOverBudget(unsigned long long keepFrom, std::size_t room = 0);
    void releaseIdle();
    // Over budget, drops the sizes last drawn for a size whose own raster has come in since.
    void releaseStandIns();
    void dropStandIns(Slot& slot);
    void destroySize(Slot& slot, std::size_t index);
    void warn(const std::string& message) const;
    Done make(Job job) const;
    void workerLoop();
    bool heldLongEnough(Slot& slot, int width, int height);

    SDL_Renderer* renderer_;
    Options options_;
    std::unordered_map<std::string, Slot> slots_;
    std::size_t bytes_ = 0;
    std::size_t rasterised_ = 0;
    std::size_t readFromDisk_ = 0;
    mutable RasterStore store_;
    mutable std::atomic<bool> storeFailureNoted_{false};
    unsigned textureFormat_ = 0; // the renderer's own, so making a texture is a plain copy
    unsigned long long frame_ = 1;
    bool frameIncomplete_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::deque<Job> previewJobs_; // previews and small art, taken first
    std::vector<Done> done_;
    std::optional<Upload> uploading_; // main thread only
    struct Arrival {
        std::string id;
        int width;
        int height;
    };
    std::vector<Arrival> arrivals_;   // full rasters in since releaseStandIns last ran
    bool lookingUp_ = false;          // a lookup holds positions in a slot's sizes
    std::vector<unsigned char> band_; // rows read from a disk entry on their way into a texture
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Rasterises SVG text at exactly width x height pixels, in `format` (an SDL pixel format; 0 keeps
// SDL2_image's RGBA); null on failure. Safe on any thread.
SDL_Surface* rasteriseSvg(const std::string& text, int width, int height, unsigned format = 0);

} // namespace eng
