/*
 * Decodes in two steps with libpng's simplified API: the header is read first, so the size limits
 * are checked before pixel memory is allocated. Failures pass through one helper, which fills the
 * caller's error text if there is one and returns null.
 */
#include "platform/image_decoder.h"

#include <png.h>

namespace platform {

std::shared_ptr<eng::Texture> decodeImage(std::span<const std::uint8_t> bytes, std::string* error)
{
    auto fail = [error](std::string why) -> std::shared_ptr<eng::Texture> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return nullptr;
    };
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::string why = image.message[0] != '\0' ? image.message : "no image data";
        // The message is copied out before the reader's state is released.
        png_image_free(&image);
        return fail("not a PNG image: " + why);
    }
    if (image.width == 0 || image.height == 0 || image.width > maxImageSide || image.height > maxImageSide) {
        png_image_free(&image);
        return fail("image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    " pixels is outside the sizes an icon may have");
    }
    image.format = PNG_FORMAT_RGBA;
    auto texture =
        std::make_shared<eng::Texture>(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows: a picture 64 pixels wide takes 256 bytes a row
    // in RGBA.
    if (!png_image_finish_read(&image, nullptr, texture->pixels().data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return fail("damaged PNG image: " + why);
    }
    texture->touch();
    return texture;
}

} // namespace platform
