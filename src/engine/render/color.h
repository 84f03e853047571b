#pragma once

namespace eng {

// Colours are floats end to end: an alpha raised by 0.01 a hundred times reaches 0.99.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace eng
