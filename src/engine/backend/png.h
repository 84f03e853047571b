#pragma once

#include "engine/render/rgb_image.h"

#include <future>
#include <memory>
#include <string>

namespace eng {

// PNG files of captured frames through libpng, at compression level 1 with the SUB filter: a
// 1080x1920 frame takes well under a tenth of a second at nearly the size of slower settings.
// The file appears complete or not at all (written beside it, then renamed).
bool savePng(const RgbImage& image, const std::string& path, std::string* error = nullptr);

// The same on a worker thread; the future holds whether it worked. Keep the future: destroying it
// waits for the write, and a sequence can poll it (wait_for(0s)) to go on once the file is there.
std::future<bool> savePngAsync(std::shared_ptr<const RgbImage> image, std::string path);

// Reads any PNG as 24-bit RGB (alpha dropped over black); null when it cannot be read.
std::shared_ptr<RgbImage> loadPng(const std::string& path, std::string* error = nullptr);

} // namespace eng
