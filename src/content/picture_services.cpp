/*
 * Connects the picture and sharing services to the PNG backend and the data folder. One flag
 * drives two opposite settings: with a window, sharing is presented and settled writes are off;
 * without one, the reverse.
 */
#include "content/picture_services.h"

#include "engine/backend/png.h"
#include "platform/device.h"
#include "platform/pictures.h"
#include "platform/share_sheet.h"

namespace content {

void installPictureServices(eng::Engine& engine, const std::filesystem::path& dataDir, bool window)
{
    platform::Device::of(engine).setPersistentDataPath(dataDir);
    auto& pictures = platform::Pictures::of(engine);
    pictures.setEncoder([](const eng::RgbImage& image, const std::string& path, std::string* error) {
        return eng::savePng(image, path, error);
    });
    pictures.setDecoder([](const std::string& path, std::string* error) { return eng::loadPng(path, error); });
    pictures.setSettledWrites(!window);
    platform::ShareSheet::of(engine).setPresenting(window);
}

} // namespace content
