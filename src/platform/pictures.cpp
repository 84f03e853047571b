/*
 * Keeps slow picture work off the calling thread: one worker encodes PNG files, another shrinks
 * pictures into preview textures, and each has its own queue, mutex and condition variable. A
 * worker starts with its first job and ends only when told to stop and its queue is empty. A
 * write's outcome comes back through the PictureWrite that caller and worker share. A preview's
 * texture is handed out before its pixels are made, so lateUpdate has to run between
 * previewInBackground and the drawing of that texture. Captures and PNG reads run on the caller's
 * thread.
 */
#include "platform/pictures.h"

#include "engine/render/renderer.h"

#include <algorithm>

namespace platform {

bool PictureWrite::done() const
{
    // A settled write turns this poll into a wait, so the load below then yields true.
    if (settled_) {
        wait();
    }
    return done_.load(std::memory_order_acquire);
}

void PictureWrite::wait() const
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_.load(std::memory_order_acquire); });
}

void PictureWrite::finish(bool succeeded, std::string error)
{
    {
        // The outcome is stored before done_, whose release pairs with the acquire in done(), so a
        // reader that sees true also sees the outcome. Holding the mutex keeps the flag from
        // changing between wait()'s check and its sleep, where the notification would be lost.
        std::lock_guard lock(mutex_);
        succeeded_ = succeeded;
        error_ = std::move(error);
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

Pictures& Pictures::of(eng::Engine& engine)
{
    return engine.use<Pictures>();
}

Pictures::~Pictures()
{
    {
        // Both loops return on an empty queue, not on the stop flag alone, so queued jobs are
        // finished before the joins return. A worker that never got a job is not joinable and is
        // skipped.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
    {
        std::lock_guard lock(previewMutex_);
        previewStopping_ = true;
    }
    previewWake_.notify_all();
    if (previewWorker_.joinable()) {
        previewWorker_.join();
    }
}

std::shared_ptr<eng::RgbImage> Pictures::captureScreen()
{
    if (capturer_) {
        return capturer_();
    }
    auto* renderer = engine_.subsystem<eng::Renderer>();
    return renderer != nullptr && renderer->painter() != nullptr ? renderer->painter()->captureScreen()
                                                                 : nullptr;
}

std::shared_ptr<PictureWrite> Pictures::writePng(std::shared_ptr<const eng::RgbImage> image, std::string path)
{
    auto write = std::make_shared<PictureWrite>(std::move(path), settled_);
    if (!image || !encoder_) {
        // The write is already done when it is returned, so wait() comes back at once and no
        // thread is started for it.
        write->finish(false,
                      "PNG " + write->path() + ": " + (image ? "this run has no PNG encoder" : "no picture"));
        return write;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{std::move(image), write});
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { workerLoop(); });
        }
    }
    wake_.notify_one();
    return write;
}

std::shared_ptr<eng::RgbImage> Pictures::readPng(const std::string& path, std::string* error) const
{
    if (!decoder_) {
        if (error != nullptr) {
            *error = "PNG " + path + ": this run has no PNG decoder";
        }
        return nullptr;
    }
    return decoder_(path, error);
}

std::shared_ptr<eng::Texture> Pictures::previewInBackground(std::shared_ptr<const eng::RgbImage> image,
                                                            int factor)
{
    if (!image) {
        return std::make_shared<eng::Texture>(1, 1);
    }
    factor = std::max(factor, 1);
    // Read before `image` is moved into the job. A 1080 x 1920 picture at factor 2 needs 540 x
    // 960; a spare of another size stays where it is.
    glm::ivec2 size = previewSize(image->width, image->height, factor);
    std::shared_ptr<eng::Texture> texture;
    {
        std::lock_guard lock(previewMutex_);
        if (sparePreview_ && sparePreview_->width() == size.x && sparePreview_->height() == size.y) {
            texture = std::move(sparePreview_);
        }
    }
    if (!texture) {
        texture = std::make_shared<eng::Texture>(size.x, size.y);
    }
    {
        std::lock_guard lock(previewMutex_);
        previewJobs_.push_back(PreviewJob{std::move(image), texture, factor});
        // Counts queued and running previews alike, so zero means that no pixels are still to be
        // made.
        ++previewsInFlight_;
        if (!previewWorker_.joinable()) {
            previewWorker_ = std::thread([this] { previewLoop(); });
        }
    }
    previewWake_.notify_one();
    previewsToTouch_.push_back(texture);
    return texture;
}

void Pictures::dropSparePreview()
{
    // Declared before the lock and so destroyed after it: if this is the last reference, the
    // texture is freed without holding up the worker.
    std::shared_ptr<eng::Texture> spare;
    std::lock_guard lock(previewMutex_);
    spare = std::move(sparePreview_);
}

void Pictures::lateUpdate()
{
    if (previewsToTouch_.empty()) {
        return;
    }
    {
        std::unique_lock lock(previewMutex_);
        // The textures are touched only after this wait, when the worker has stopped writing to
        // their pixels.
        previewsMade_.wait(lock, [this] { return previewsInFlight_ == 0; });
    }
    for (auto& texture : previewsToTouch_) {
        texture->touch();
    }
    previewsToTouch_.clear();
}

void Pictures::previewLoop()
{
    for (;;) {
        PreviewJob job;
        {
            std::unique_lock lock(previewMutex_);
            previewWake_.wait(lock, [this] { return previewStopping_ || !previewJobs_.empty(); });
            if (previewJobs_.empty()) {
                return;
            }
            job = std::move(previewJobs_.front());
            previewJobs_.pop_front();
        }
        makePreview(*job.image, job.factor, *job.texture);
        job.image.reset(); // the capture may be read into again
        // The next preview's texture, allocated and cleared here rather than in the capturing frame.
        auto spare = std::make_shared<eng::Texture>(job.texture->width(), job.texture->height());
        {
            std::lock_guard lock(previewMutex_);
            sparePreview_ = std::move(spare);
            // Lowered after the pixels are written and the image is let go, so lateUpdate's wait
            // covers both.
            --previewsInFlight_;
        }
        previewsMade_.notify_all();
    }
}

void Pictures::workerLoop()
{
    // The encoder is set before the first write and never changed while writes run.
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::string error;
        bool written = false;
        // An exception leaving the thread's function would end the program, so it becomes a failed
        // write with its message.
        try {
            written = encoder_(*job.image, job.write->path(), &error);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        if (!written && error.empty()) {
            error = "PNG " + job.write->path() + ": the picture could not be written";
        }
        job.write->finish(written, written ? std::string() : std::move(error));
    }
}

} // namespace platform

namespace platform {

glm::ivec2 previewSize(int width, int height, int factor)
{
    factor = std::max(factor, 1);
    // The division drops the remainder, so 5 pixels at factor 2 give 2; the lower bound keeps a
    // side of 1 from becoming 0.
    return {std::max(width / factor, 1), std::max(height / factor, 1)};
}

std::shared_ptr<eng::Texture> previewTexture(const eng::RgbImage& image, int factor)
{
    factor = std::max(factor, 1);
    glm::ivec2 size = previewSize(image.width, image.height, factor);
    auto texture = std::make_shared<eng::Texture>(size.x, size.y);
    makePreview(image, factor, *texture);
    texture->touch();
    return texture;
}

void makePreview(const eng::RgbImage& image, int factor, eng::Texture& texture)
{
    factor = std::max(factor, 1);
    int width = texture.width();
    int height = texture.height();
    // An empty picture leaves the texture as it came and never reaches the division by area.
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    std::uint8_t* out = texture.pixels().data();
    if (factor == 2 && image.width >= 2 && image.height >= 2) {
        // The photo's own case, on two rows at a time.
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* a = image.row(2 * y);
            const std::uint8_t* b = image.row(2 * y + 1);
            for (int x = 0; x < width; ++x) {
                // Bytes 0 and 3 are the same channel of two neighbouring pixels. Adding 2 before
                // the shift rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 >> 2 is 11
                // where 43 >> 2 would be 10.
                out[0] = static_cast<std::uint8_t>((a[0] + a[3] + b[0] + b[3] + 2) >> 2);
                out[1] = static_cast<std::uint8_t>((a[1] + a[4] + b[1] + b[4] + 2) >> 2);
                out[2] = static_cast<std::uint8_t>((a[2] + a[5] + b[2] + b[5] + 2) >> 2);
                out[3] = 255;
                out += 4;
                a += 6;
                b += 6;
            }
        }
        return;
    }
    // A side shorter than the factor gives one smaller block, so the mean counts only pixels that
    // exist: a picture 3 wide and 1 high at factor 2 is averaged over 1 row and 2 columns, area 2.
    int blockRows = std::min(factor, image.height);
    int blockColumns = std::min(factor, image.width);
    unsigned area = static_cast<unsigned>(blockRows * blockColumns);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < blockRows; ++dy) {
                const std::uint8_t* in =
                    image.row(std::min(y * factor + dy, image.height - 1)) + x * factor * 3;
                for (int dx = 0; dx < blockColumns; ++dx) {
                    sum[0] += in[0];
                    sum[1] += in[1];
                    sum[2] += in[2];
                    in += 3;
                }
            }
            // Half the area is added to round to nearest: 10 and 13 over area 2 give (23 + 1) / 2
            // = 12.
            out[0] = static_cast<std::uint8_t>((sum[0] + area / 2) / area);
            out[1] = static_cast<std::uint8_t>((sum[1] + area / 2) / area);
            out[2] = static_cast<std::uint8_t>((sum[2] + area / 2) / area);
            out[3] = 255;
            out += 4;
        }
    }
}

} // namespace platform
