#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// Drawing small pieces of art scaled and turned straight into a 32-bit surface (xRGB, 8 bits a channel),
// for the software renderer. SDL's software path makes, fills and frees two temporary surfaces for each
// scaled or turned copy (a scaled copy, then a turned one), which costs a particle 6-14 us however small
// it is; this samples the piece once per covered pixel instead.
//
// The art is kept premultiplied (so sampling between texels gives no dark fringe at soft edges) with a
// border a pixel wide repeating its edge, so sampling never reads past it. As in SDL's copies, the
// pixels drawn are those whose centre lies on the rectangle.
struct BlendSource {
    int width = 0; // the art's own size; `pixels` is two wider and two higher
    int height = 0;
    std::vector<std::uint32_t> pixels; // premultiplied ARGB

    // From straight-alpha ARGB8888 rows `pitch` bytes apart.
    static BlendSource fromStraight(const std::uint32_t* argb, int width, int height, int pitch);
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

// Where to draw: xRGB8888 rows `pitch` bytes apart, drawing only inside [clipMin, clipMax).
struct BlendTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    glm::ivec2 clipMin{0};
    glm::ivec2 clipMax{0};
};

// `tint` multiplies the art (0-255 a channel, alpha last), as SDL's colour and alpha modulation do.
struct BlendPiece {
    glm::vec2 origin{0.0f}; // top-left of the unturned rectangle, in target pixels
    glm::vec2 size{0.0f};   // the rectangle the art is stretched over
    float degrees = 0.0f;   // turned counter-clockwise on screen about `pivot`
    glm::vec2 pivot{0.5f};  // as a share of `size`
    glm::u8vec4 tint{255};
    bool additive = false; // light added to what is beneath, instead of covering it
};

// Alpha blending (or adding) as SDL_BLENDMODE_BLEND (SDL_BLENDMODE_ADD) does, with the art sampled
// bilinearly at each covered pixel's centre.
void blendPiece(const BlendTarget& target, const BlendSource& source, const BlendPiece& piece);

// Straight-alpha ARGB8888 art (`width` x `height`, rows `width` apart) blended at its own size with its
// top-left at `at`, tinted: the same pixels SDL's software blitter gives for a tinted or half-clear
// blended copy, which it makes through a generic per-pixel loop several times slower than this.
void blendTintedCopy(const BlendTarget& target, const std::uint32_t* art, int width, int height,
                     glm::ivec2 at, glm::u8vec4 tint);

} // namespace eng
