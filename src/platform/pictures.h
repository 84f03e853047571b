#pragma once

#include "engine/core/engine.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// One PNG write handed to the picture worker. The worker fills in the outcome, then marks it done;
// the main thread polls done() from a sequence and reads the outcome only after that.
class PictureWrite {
public:
    explicit PictureWrite(std::string path, bool settled) : path_(std::move(path)), settled_(settled) {}

    // The file was written (or failed). A settled write (headless runs) waits for the worker here, so
    // a scripted run sees it finish at the same frame every time.
    bool done() const;
    // Blocks until the worker has finished it.
    void wait() const;
    bool succeeded() const { return succeeded_; }
    // Why it failed; empty when it worked.
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    friend class Pictures;
    void finish(bool succeeded, std::string error);

    std::string path_;
    bool settled_;
    bool succeeded_ = false;
    std::string error_;
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    std::atomic<bool> done_{false};
};

// The screen as a picture and pictures as files: a capture of the frame just drawn, PNG files
// written on one worker thread in the order they were asked for (so the later of two writes always
// lands last), and PNG files read back. The encoder, decoder and capture come from the backend
// (content plugs them in); without them a capture is null and a write fails with a text.
class Pictures : public eng::Subsystem {
public:
    using Encoder = std::function<bool(const eng::RgbImage&, const std::string& path, std::string* error)>;
    using Decoder =
        std::function<std::shared_ptr<eng::RgbImage>(const std::string& path, std::string* error)>;
    using Capturer = std::function<std::shared_ptr<eng::RgbImage>()>;

    static Pictures& of(eng::Engine& engine);
    explicit Pictures(eng::Engine& engine) : engine_(engine) {}
    // Finishes the writes already asked for, so no picture is cut short by quitting.
    ~Pictures() override;
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    void setEncoder(Encoder encoder) { encoder_ = std::move(encoder); }
    void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
    // Replaces the renderer's own capture (the window settles pending art first; tests feed pictures).
    void setCapturer(Capturer capturer) { capturer_ = std::move(capturer); }
    // Headless runs settle each write at its first poll; the window lets them run.
    void setSettledWrites(bool settled) { settled_ = settled; }

    // The frame drawn so far as 24-bit RGB of the logical screen; null when this run draws nothing.
    // Call it at the end of the frame.
    std::shared_ptr<eng::RgbImage> captureScreen();
    // Queues a PNG write of `image` to `path` (written beside it and renamed, so the file is complete
    // or absent). Never blocks the caller.
    std::shared_ptr<PictureWrite> writePng(std::shared_ptr<const eng::RgbImage> image, std::string path);
    std::shared_ptr<eng::RgbImage> readPng(const std::string& path, std::string* error = nullptr) const;

    // A preview of `image` (see previewTexture) made on a worker of its own, never behind a write. The
    // texture is there at once, to be handed to images; its pixels are made meanwhile and are whole before
    // the next frame draws (lateUpdate waits for those still being made). The texture of the last
    // preview's size is made ahead on the worker, so the capturing frame neither allocates nor clears it.
    std::shared_ptr<eng::Texture> previewInBackground(std::shared_ptr<const eng::RgbImage> image,
                                                      int factor = 2);
    // Lets go of the texture made ahead (the photo shoot is over).
    void dropSparePreview();
    void lateUpdate() override;

private:
    struct Job {
        std::shared_ptr<const eng::RgbImage> image;
        std::shared_ptr<PictureWrite> write;
    };
    struct PreviewJob {
        std::shared_ptr<const eng::RgbImage> image;
        std::shared_ptr<eng::Texture> texture;
        int factor = 2;
    };
    void workerLoop();
    void previewLoop();

    eng::Engine& engine_;
    Encoder encoder_;
    Decoder decoder_;
    Capturer capturer_;
    bool settled_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;

    std::mutex previewMutex_;
    std::condition_variable previewWake_;
    std::condition_variable previewsMade_;
    std::deque<PreviewJob> previewJobs_;
    std::vector<std::shared_ptr<eng::Texture>> previewsToTouch_; // main thread only
    std::shared_ptr<eng::Texture> sparePreview_;                 // under previewMutex_
    int previewsInFlight_ = 0;                                   // under previewMutex_
    bool previewStopping_ = false;
    std::thread previewWorker_;
};

} // namespace platform

namespace platform {

// A smaller copy of a picture for showing it (RGBA, `factor` times smaller on each side, each pixel
// the mean of its block): a photo on screen is never drawn at full size, and a quarter of the pixels
// is a quarter of the upload and of the scaled blit.
std::shared_ptr<eng::Texture> previewTexture(const eng::RgbImage& image, int factor = 2);
// The preview's size for a picture of width x height.
glm::ivec2 previewSize(int width, int height, int factor = 2);
// Fills `texture`, of previewSize(), with the preview of `image`.
void makePreview(const eng::RgbImage& image, int factor, eng::Texture& texture);

} // namespace platform
