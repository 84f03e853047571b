#include "content/panels/picture_services.h"

#include "engine/backend/png.h"
#include "platform/pictures.h"
#include "platform/share_sheet.h"

namespace content {

void installPictureServices(eng::Engine& engine, bool window)
{
    auto& pictures = platform::Pictures::of(engine);
    // Saved pictures are kept and shared: a little more time on the worker buys files about a
    // third smaller than the screenshots' fastest setting.
    pictures.setEncoder([](const eng::RgbImage& image, const std::string& path, std::string* error) {
        return eng::savePng(image, path, error, eng::PngSettings{4, eng::PngSettings::Filter::Up});
    });
    pictures.setDecoder(
        [](const std::string& path, std::string* error) { return eng::loadPng(path, error); });
    pictures.setSettledWrites(!window);
    platform::ShareSheet::of(engine).setPresenting(window);
}

} // namespace content
