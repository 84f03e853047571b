// The photo shoot's pictures, side by side in one run:
//   - the frame that takes a photo (flash drawn, frame captured, dialogue and thumbnail shown; the
//     dialogue's preview is made on a worker meanwhile) against a normal frame of the same scene
//     (target: at most 1.2 times as long);
//   - the save step: from handing the captured 1080x1920 frame to the picture worker until the PNG
//     is on disk (target: at most 150 ms);
//   - the file's size against libpng at level 6 with its default filters, of the same frame (target:
//     at most 1.25 times as large).
// Plain main: each figure is a composite run, not a micro-benchmark.
//
//   photo_bench [--photos N]

#include "content/config.h"
#include "engine/backend/backend.h"
#include "engine/backend/png.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "frame_timing.h"
#include "game/app/game_manager.h"
#include "game/scenes/dialog_save_picture_manager.h"
#include "game/scenes/photo_shoot.h"
#include "harness/host.h"
#include "harness/presentation.h"
#include "platform/pictures.h"

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::millisecondsSince;
constexpr float frameTime = 1.0f / 60.0f;

double median(std::vector<double> samples)
{
    return bench::statsOf(std::move(samples)).median;
}

// libpng's usual settings (level 6, adaptive filters) into memory: the size a plain encoder gives.
std::size_t sizeAtLevelSix(const eng::RgbImage& image, double& milliseconds)
{
    auto start = Clock::now();
    std::vector<unsigned char> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    milliseconds = millisecondsSince(start);
    return bytes.size();
}

struct Studio {
    explicit Studio(const std::filesystem::path& data) : host(data, content::Config())
    {
        eng::Backend::Options options;
        options.artDir = std::string(TOVISNA_ASSET_DIR) + "/art";
        backend = eng::Backend::createHeadless(options);
        backend->attach(host.engine());
        // Captures as the game makes them: art finished, the platform's overlays left out.
        harness::settleCaptures(host.engine(), *backend);
        host.start(false);
        // As in the window: writes run on the worker while the frames go on.
        platform::Pictures::of(engine()).setSettledWrites(false);
        frames(int(3.2f / frameTime));
        game::GameManager::instance->SceneLoadBind(8);
        frames(int(6.5f / frameTime));
    }
    eng::Engine& engine() { return host.engine(); }
    // A frame as the window runs it: the game's frame, then the backend presents. SDL queues draw
    // calls until the frame is presented or read back, so the drawing is timed only with the present.
    void frame()
    {
        host.frame(frameTime);
        backend->present();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    glm::vec2 centreOf(const std::string& path)
    {
        eng::GameObject* object = engine().find(path);
        auto rect = object != nullptr ? eng::rectOf(*object).screenRect() : std::nullopt;
        return rect ? rect->center() : glm::vec2{540.0f, 960.0f};
    }
    // A finger down in one frame and up in the next, timed: the second frame is where a button clicks.
    double timedTap(glm::vec2 at)
    {
        auto& input = eng::Input::of(engine());
        input.pointerDown(at);
        frame();
        input.pointerUp(at);
        auto start = Clock::now();
        frame();
        return millisecondsSince(start);
    }
    // Waits (without timing) until the photo just taken is saved, then closes the dialogue.
    void settle(int savedBefore)
    {
        auto& pictures = game::DialogSavePictureManager::instance.require();
        for (int i = 0; i < 600 && pictures.fileId <= savedBefore; ++i) {
            frame();
        }
        if (pictures.PhotoDialogue) {
            pictures.PhotoDialogue->setActive(false);
        }
        frames(10);
    }

    harness::GameHost host;
    std::unique_ptr<eng::Backend> backend;
};

} // namespace

int main(int argc, char** argv)
{
    int photos = 12;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--photos") {
            photos = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    auto data =
        std::filesystem::temp_directory_path() / ("tovisna-photo-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        Studio studio(data);
        glm::vec2 camera = studio.centreOf("Canvas/CameraButton");
        // An empty spot of the studio: the same two frames of a tap, with nothing clicked.
        glm::vec2 empty{540.0f, 1200.0f};
        auto& pictures = game::DialogSavePictureManager::instance.require();

        // One photo first, so the flash's art is rasterised and the gallery exists.
        studio.timedTap(camera);
        studio.settle(1);

        std::vector<double> normal;
        std::vector<double> capture;
        std::vector<double> flashOnly;
        eng::GameObject& flash = game::PhotoShoot::instance->SnapCamera.require();
        for (int photo = 0; photo < photos; ++photo) {
            normal.push_back(studio.timedTap(empty));
            flash.setActive(true);
            flashOnly.push_back(studio.timedTap(empty));
            flash.setActive(false);
            int saved = pictures.fileId;
            capture.push_back(studio.timedTap(camera));
            studio.settle(saved);
        }
        double normalMs = median(normal);
        double captureMs = median(capture);
        std::printf("frame, median of %d: normal %.2f ms, taking a photo %.2f ms: %.2fx (target <= 1.2x)\n",
                    photos, normalMs, captureMs, normalMs > 0.0 ? captureMs / normalMs : 0.0);
        std::printf("  a frame that only shows the flash: %.2f ms\n", median(flashOnly));

        // The save step on its own, on a real frame of the scene.
        auto frame = platform::Pictures::of(studio.engine()).captureScreen();
        if (!frame) {
            std::printf("no frame could be captured\n");
            return 1;
        }
        std::vector<double> reads;
        std::vector<double> previews;
        for (int i = 0; i < 8; ++i) {
            auto start = Clock::now();
            auto again = platform::Pictures::of(studio.engine()).captureScreen();
            reads.push_back(millisecondsSince(start));
            start = Clock::now();
            auto preview = platform::previewTexture(*again);
            previews.push_back(millisecondsSince(start));
        }
        std::printf("  of which: reading the frame back %.2f ms; the preview for the dialogue (on a worker) "
                    "%.2f ms\n",
                    median(reads), median(previews));

        std::vector<double> saves;
        std::string path = (data / "TempImages" / "velbrisa-bench.png").string();
        std::filesystem::create_directories(data / "TempImages");
        for (int i = 0; i < 8; ++i) {
            auto start = Clock::now();
            auto write = platform::Pictures::of(studio.engine()).writePng(frame, path);
            write->wait();
            saves.push_back(millisecondsSince(start));
            if (!write->succeeded()) {
                std::printf("the save failed: %s\n", write->error().c_str());
                return 1;
            }
        }
        std::printf("save step to a file on disk (%dx%d), median of %zu: %.1f ms (target <= 150 ms)\n",
                    frame->width, frame->height, saves.size(), median(saves));

        auto ours = std::filesystem::file_size(path);
        double levelSixMs = 0.0;
        std::size_t levelSix = sizeAtLevelSix(*frame, levelSixMs);
        std::printf("file size: %ju bytes against %zu at libpng level 6 (%.0f ms to encode there): %.2fx "
                    "(target <= 1.25x)\n",
                    static_cast<std::uintmax_t>(ours), levelSix, levelSixMs,
                    levelSix > 0 ? double(ours) / double(levelSix) : 0.0);
    }
    std::filesystem::remove_all(data);
    return 0;
}
