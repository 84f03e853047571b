/*
 * Writes and reads RGB images as PNG files through libpng. A save checks the pixel buffer, encodes
 * into a partial file beside the target, closes it and renames it into place; the problem text
 * gathered along the way decides the result and whether the partial file is removed. The
 * asynchronous save runs the same path on its own thread. Loading goes through libpng's simplified
 * reader and returns a new image.
 */
#include "engine/backend/png.h"

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <png.h>
#include <vector>

namespace eng {

namespace {

// libpng requires that its error handler does not return, so this one stores the message in the
// string given at creation and jumps back to the setjmp in writeRows.
void onPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error != nullptr) {
        *error = message;
    }
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Kept apart from savePng so no C++ object with a destructor lives across the setjmp.
bool writeRows(std::FILE* file, const RgbImage& image, const PngSettings& settings, std::string& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (png == nullptr) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, settings.level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE,
                   settings.filter == PngSettings::Filter::Up ? PNG_FILTER_UP : PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool savePng(const RgbImage& image, const std::string& path, std::string* error, PngSettings settings)
{
    std::string problem;
    // The encoder reads a full row from each row pointer unchecked, so a buffer of the wrong size
    // has to stop here. A 1080x1920 image must hold 6,220,800 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height * 3) {
        problem = "the image is empty or its size does not match its pixels";
    }
    std::string partial = path + ".part";
    std::FILE* file = problem.empty() ? std::fopen(partial.c_str(), "wb") : nullptr;
    if (problem.empty() && file == nullptr) {
        problem = "cannot write " + partial;
    }
    if (file != nullptr) {
        bool written = writeRows(file, image, settings, problem);
        // Closing flushes what stdio still buffers, so a full disk may show up only here; the
        // rename waits for a successful close.
        bool closed = std::fclose(file) == 0;
        if (written && !closed) {
            problem = "cannot finish " + partial;
        }
        std::error_code ignored;
        if (written && closed) {
            std::filesystem::rename(partial, path, ignored);
            if (ignored) {
                problem = "cannot rename " + partial + ": " + ignored.message();
            }
        }
        if (!problem.empty()) {
            std::filesystem::remove(partial, ignored);
        }
    }
    if (!problem.empty() && error != nullptr) {
        *error = "PNG " + path + ": " + problem;
    }
    return problem.empty();
}

std::future<bool> savePngAsync(std::shared_ptr<const RgbImage> image, std::string path)
{
    // The async policy forces a thread: a deferred task would never become ready for a caller
    // polling with wait_for. The captured pointer keeps the image alive until the write ends.
    return std::async(std::launch::async, [image = std::move(image), path = std::move(path)] {
        return image != nullptr && savePng(*image, path);
    });
}

std::shared_ptr<RgbImage> loadPng(const std::string& path, std::string* error)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&reader, path.c_str()) == 0) {
        if (error != nullptr) {
            *error = "PNG " + path + ": " + reader.message;
        }
        return nullptr;
    }
    reader.format = PNG_FORMAT_RGB;
    auto image = std::make_shared<RgbImage>(int(reader.width), int(reader.height));
    png_color black{0, 0, 0};
    // A row stride of 0 means tightly packed rows, and black is the background that transparent
    // pixels are blended onto.
    if (png_image_finish_read(&reader, &black, image->pixels.data(), 0, nullptr) == 0) {
        if (error != nullptr) {
            *error = "PNG " + path + ": " + reader.message;
        }
        png_image_free(&reader);
        return nullptr;
    }
    return image;
}

} // namespace eng
