#pragma once

#include "engine/backend/kept_rasters.h"
#include "engine/backend/svg_raster_cache.h"
#include "engine/backend/text_cache.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"

#include <SDL2/SDL_rect.h>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// The Painter over an SDL_Renderer. It draws the 1080x1920 logical screen into the renderer's output
// through one Letterbox (scaled to fit, centred, black bars, everything clipped to the picture), mapping
// every rectangle to output pixels itself: SDL's own logical-size scaling misplaces turned copies in
// its software renderer once the picture does not start at the output's corner. The output may be
// larger or smaller (a window scaled to the display): art and text are rasterised at the output's pixel
// size, so blits stay unscaled and edges stay sharp.
//
// Draws are held until the frame ends (endFrame, a capture or present): what lies under the last opaque
// picture or fill that covers the whole screen (a loading overlay) is never seen, so it is not drawn.
// Its art is still fetched, so it is ready when the cover goes, unless every frame waits for its art
// anyway (headless), where fetching it would only hold its textures.
class SdlPainter : public Painter {
public:
    struct Options {
        std::string artDir;
        std::size_t rasterBudgetBytes = 256u << 20;
        // Worker threads rasterising art; 0 rasterises on the spot, so every frame is complete.
        int rasterWorkers = 1;
        std::string rasterCacheDir{}; // rasters kept between runs; empty: none
        bool previews = true;         // quarter-size stand-ins while full rasters are made
        bool lowPriorityWorkers = false;
        bool fetchCoveredArt = true; // art drawn under a full-screen cover is rasterised all the same
        // The surface a software renderer draws into (its window's, or the offscreen one): pieces drawn
        // stretched or turned (particles) are then blended into it here rather than through SDL, whose
        // software path costs each of them two temporary surfaces. Empty: everything goes through SDL.
        std::function<SDL_Surface*()> softwareTarget{};
    };
    SdlPainter(SDL_Renderer* renderer, Options options);
    ~SdlPainter() override;

    glm::ivec2 screenSize() const override;
    std::optional<SpriteMetrics> metrics(const Sprite& sprite) override;
    void beginFrame(Color background) override;
    void endFrame() override { flush(); }
    // Draws what the frame holds back; captures and present do it first.
    void flush();
    std::shared_ptr<RgbImage> captureScreen() override;
    // The whole output as it will be presented, letterbox bars included, at the output's pixel size.
    std::shared_ptr<RgbImage> captureOutput();
    void drawSprite(const Sprite& sprite, const ScreenRect& destination, Color tint, float rotationDegrees,
                    glm::vec2 pivot, bool flipX, bool flipY) override;
    void drawSpriteAdditive(const Sprite& sprite, const ScreenRect& destination, Color tint,
                            float rotationDegrees) override;
    void drawStretched(const Sprite& sprite, glm::vec2 raster, const ScreenRect& destination, Color tint,
                       float rotationDegrees, bool additive) override;
    void fillRect(const ScreenRect& rect, Color color) override;
    void drawText(std::string_view text, const TextStyle& style, const ScreenRect& box, Color color) override;
    glm::vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    void drawLine(std::span<const glm::vec2> points, float width, Color color) override;

    // Output pixels per logical pixel (1 offscreen), and where the picture sat in the last frame.
    float pixelScale() const { return scale_; }
    const Letterbox& letterbox() const { return fit_; }
    SvgRasterCache& art() { return art_; }
    TextCache& text() { return text_; }
    // Whether the frame being drawn lacked art that is still being rasterised.
    bool frameIncomplete() const { return art_.frameIncomplete(); }
    void finishPending() { art_.finishPending(); }
    // While set, beginFrame starts a redraw of the same frame rather than a new one.
    void setRedrawing(bool redrawing) { redrawing_ = redrawing; }
    void setWarningSink(std::function<void(const std::string&)> warn)
    {
        art_.setWarningSink(std::move(warn));
    }

private:
    struct Draw {
        enum class Kind { Sprite, Additive, Fill, Text, Line };
        Kind kind = Kind::Sprite;
        Sprite sprite{};
        ScreenRect rect{}; // destination, fill or text box
        Color color{};
        float rotationDegrees = 0.0f;
        glm::vec2 pivot{0.5f, 0.5f};
        bool flipX = false;
        bool flipY = false;
        std::string text{};
        TextStyle style{};
        std::vector<glm::vec2> points{};
        float width = 0.0f;
        glm::vec2 raster{0.0f}; // drawn stretched from the art at this size (drawStretched); zero: its own
    };
    // Index of the last held draw that hides everything before it, or 0.
    std::size_t lastCover(const std::vector<Draw>& draws);
    bool coversScreen(const SDL_FRect& target) const;
    // The art's pixel size for a destination, and the output rectangle a blit of `found` fills.
    glm::ivec2 rasterSize(const ScreenRect& destination) const;
    void fetch(const Draw& draw);
    void perform(const Draw& draw);
    void fill(const ScreenRect& rect, Color color);
    void line(std::span<const glm::vec2> points, float width, Color color);
    struct Uploaded {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    SDL_Texture* uploaded(const std::shared_ptr<Texture>& texture);
    // Where this flush may blend pieces itself: the software renderer's own surface while it draws to it.
    BlendTarget directTarget() const;
    // Draws a stretched or turned piece from its kept pixels; false when it is not kept (yet).
    bool blendDirect(const Sprite& sprite, glm::ivec2 size, const SDL_FRect& target, Color tint,
                     float rotationDegrees, glm::vec2 pivot, bool additive);
    // Copies a small piece at its raster's own size, tinted or half clear, from its kept pixels; false
    // when it is not one (or its pixels could not be kept).
    bool copyTinted(const Sprite& sprite, glm::ivec2 size, const SDL_FRect& target, Color tint,
                    SDL_Texture* made);
    // `raster` zero: the art is rasterised at the destination's own size.
    void blit(const Sprite& sprite, const ScreenRect& destination, Color tint, float rotationDegrees,
              glm::vec2 pivot, bool flipX, bool flipY, bool additive, glm::vec2 raster = {});
    // Keeps a stand-in within two pixels of `size` at its own size (target is the asked size's rectangle).
    static void placeStandIn(SDL_Texture* texture, glm::ivec2 size, SDL_FRect& target);
    glm::vec2 outputSize() const;
    SDL_Rect screenArea() const;
    SDL_FRect toOutput(const ScreenRect& rect) const;

    SDL_Renderer* renderer_;
    float scale_ = 1.0f;
    Letterbox fit_;
    bool redrawing_ = false;
    bool fetchCoveredArt_;
    std::function<SDL_Surface*()> softwareTarget_;
    BlendTarget direct_{}; // valid during a flush when softwareTarget_ gives a surface we can draw into
    std::vector<Draw> held_;
    SvgRasterCache art_;
    KeptRasters stretched_; // the rasters drawStretched draws from
    KeptRasters tinted_;    // small rasters drawn tinted at their own size (buttons), on a software renderer
    TextCache text_;
    std::unordered_map<const Texture*, Uploaded> textures_;
    std::shared_ptr<RgbImage> lastCapture_; // read into again once its last other holder lets go
};

} // namespace eng
