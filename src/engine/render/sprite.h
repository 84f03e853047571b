#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Pixels in memory (RGBA, 8 bits per channel, rows top to bottom). Made by image decoding or by
// screen capture; the backend uploads it when it is drawn.
class Texture {
public:
    Texture(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height * 4, 0)
    {
    }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever the pixels change, so a backend knows to upload again.
    unsigned version() const { return version_; }
    void touch() { ++version_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
};

// What a sprite renderer or image shows: either an art asset (an SVG under assets/art, named by its id,
// e.g. "boutique/dress/3") or a texture made at run time (a downloaded icon).
struct Sprite {
    std::string id;
    std::shared_ptr<Texture> texture;
    // For textures: the pivot as a fraction of the size, and how many pixels make one world unit.
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};
using SpriteRef = std::shared_ptr<const Sprite>;

// An art asset by its id.
SpriteRef spriteAsset(const std::string& id);
SpriteRef spriteFromTexture(std::shared_ptr<Texture> texture, glm::vec2 pivot, float pixelsPerUnit,
                            std::string id = "texture");

} // namespace eng
