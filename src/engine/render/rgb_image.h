#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// A captured frame: 24-bit RGB, rows top to bottom, no padding between rows.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h * 3, 0) {}

    glm::u8vec3 at(int x, int y) const
    {
        const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    std::uint8_t* row(int y) { return &pixels[std::size_t(y) * width * 3]; }
    const std::uint8_t* row(int y) const { return &pixels[std::size_t(y) * width * 3]; }
};

} // namespace eng
