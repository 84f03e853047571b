#pragma once

#include "engine/render/rgb_image.h"

#include <future>
#include <memory>
#include <string>

namespace eng {

// How hard to compress. Level 1 with the SUB filter (the default, for screenshots) takes well under a
// tenth of a second for a 1080x1920 frame; level 4 with the UP filter takes about a third longer and
// comes within a tenth of the size of libpng's level 6 on the game's frames (saved pictures).
struct PngSettings {
    enum class Filter { Sub, Up };
    int level = 1;
    Filter filter = Filter::Sub;
};

// PNG files of captured frames through libpng. The file appears complete or not at all (written
// beside it, then renamed).
bool savePng(const RgbImage& image, const std::string& path, std::string* error = nullptr,
             PngSettings settings = {});

// The same on a worker thread; the future holds whether it worked. Keep the future: destroying it
// waits for the write, and a sequence can poll it (wait_for(0s)) to go on once the file is there.
std::future<bool> savePngAsync(std::shared_ptr<const RgbImage> image, std::string path);

// Reads any PNG as 24-bit RGB (alpha dropped over black); null when it cannot be read.
std::shared_ptr<RgbImage> loadPng(const std::string& path, std::string* error = nullptr);

} // namespace eng
