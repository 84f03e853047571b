#pragma once

#include "engine/render/color.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// A rectangle in screen pixels of the logical 1080x1920 portrait screen: origin top-left, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 point) const
    {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 48.0f;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
};

// How big a sprite is and where its pivot sits, read from its art (an SVG's viewBox: the user-space
// origin is the pivot and 100 user units make one world unit) or from its texture.
struct SpriteMetrics {
    glm::vec2 sizeUnits{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of the size from the top-left corner
};

// What the renderer draws with. The SDL backend implements it over a window or an offscreen target;
// logic tests run without one. All coordinates are pixels of the logical screen; a backend whose output
// is larger (a big window) maps them itself and rasterises art at the output size.
class Painter {
public:
    virtual ~Painter() = default;
    virtual glm::ivec2 screenSize() const = 0;
    // Null when the sprite's art cannot be found or read.
    virtual std::optional<SpriteMetrics> metrics(const Sprite& sprite) = 0;

    // Starts a frame: everything outside the logical screen (letterbox bars) turns black and the screen
    // takes the background colour. The renderer calls it before its first pass.
    virtual void beginFrame(Color /*background*/) {}
    // Ends the frame's drawing (the renderer calls it after its last pass): a painter that holds draws
    // back draws them now.
    virtual void endFrame() {}
    // The frame drawn so far, as 24-bit RGB of screenSize(), upright; null when the painter keeps no
    // pixels. Call it at the end of the frame, before the backend presents.
    virtual std::shared_ptr<RgbImage> captureScreen() { return nullptr; }

    // Draws the sprite into `destination`, rotated by `rotationDegrees` (counter-clockwise on screen)
    // about `pivot` (a fraction of the destination), tinted by `tint`.
    // A sprite may be missing from the frame while its art is still being rasterised (see the backend).
    virtual void drawSprite(const Sprite& sprite, const ScreenRect& destination, Color tint,
                            float rotationDegrees = 0.0f, glm::vec2 pivot = {0.5f, 0.5f}, bool flipX = false,
                            bool flipY = false) = 0;
    // Light: the sprite's tinted colour is added to what lies beneath (sparks, glows, flashes). A painter
    // that cannot add draws it as drawSprite does.
    virtual void drawSpriteAdditive(const Sprite& sprite, const ScreenRect& destination, Color tint,
                                    float rotationDegrees = 0.0f)
    {
        drawSprite(sprite, destination, tint, rotationDegrees);
    }
    // A piece whose shape changes from frame to frame (a particle that grows, tumbles or stretches): its
    // art as rasterised at `rasterSize` pixels, stretched into `destination` and turned about its centre,
    // added as light when `additive`. A handful of raster sizes then serve every shape it passes through.
    // A painter that rasterises nothing draws it as drawSprite or drawSpriteAdditive does.
    virtual void drawStretched(const Sprite& sprite, glm::vec2 /*rasterSize*/, const ScreenRect& destination,
                               Color tint, float rotationDegrees, bool additive)
    {
        if (additive) {
            drawSpriteAdditive(sprite, destination, tint, rotationDegrees);
        } else {
            drawSprite(sprite, destination, tint, rotationDegrees);
        }
    }
    virtual void fillRect(const ScreenRect& rect, Color color) = 0;
    // Lays the text out in `box`: wrapped at the box width when style.wrap, aligned by style.align;
    // lines that do not fit overflow the box rather than being cut.
    virtual void drawText(std::string_view text, const TextStyle& style, const ScreenRect& box,
                          Color color) = 0;
    // Size in pixels of `text` laid out in a box `wrapWidth` wide (no wrapping when 0).
    virtual glm::vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) = 0;
    // A polyline `width` pixels thick with round joints.
    virtual void drawLine(std::span<const glm::vec2> points, float width, Color color) = 0;
};

} // namespace eng
