#pragma once

#include "engine/render/painter.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// Text through SDL2_ttf in the game's rounded face (Comfortaa; DejaVu Sans when it is missing).
// Fonts are opened per pixel size; every laid-out line is rendered once, white, into a texture that is
// tinted when drawn and kept while it is in use (least recently drawn ones go past the budget, and any
// not drawn for two seconds). Text whose size is animated (a title growing in) passes through a new
// size every frame: the budget is small so those go soon, and fonts of sizes not used for a second are
// closed once many are open.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer, std::size_t budgetBytes = 2u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font file could be opened: text then draws nothing and measures zero.
    bool available() const { return !regularPath_.empty(); }

    struct Layout {
        std::vector<std::string> lines;
        std::vector<float> widths; // in output pixels
        int lineSkip = 0;          // output pixels between baselines
        int height = 0;            // output pixels of the whole block
        float width = 0.0f;        // widest line
    };
    // Lays out `text` at `pixelSize` output pixels, wrapping at `wrapWidth` output pixels (0: only at
    // line breaks). A word wider than the width is broken between characters.
    Layout layout(std::string_view text, int pixelSize, bool bold, float wrapWidth);

    // `scale` is output pixels per logical pixel; boxes and results are logical. Drawing puts the
    // logical screen's corner at `origin` (output pixels).
    void draw(std::string_view text, const TextStyle& style, const ScreenRect& box, Color color, float scale,
              glm::vec2 origin = glm::vec2(0.0f));
    glm::vec2 measure(std::string_view text, const TextStyle& style, float wrapWidth, float scale);

    void beginFrame();
    // 4 bytes per pixel of the rendered lines kept.
    std::size_t bytes() const { return bytes_; }
    // Lines rendered so far (each a pass of the font renderer).
    std::size_t linesRendered() const { return linesRendered_; }

private:
    // The pixel size to render `text` at this frame, of the `wanted` one. Text at rest gets its own
    // size. Text whose size moves from frame to frame (a title bouncing in) is rendered only at steps
    // of a size ladder about 12% apart, the step at or above the wanted size, and drawn scaled down
    // from it: rendering a new size of a large title every frame costs more than the frame.
    int renderSize(std::string_view text, bool bold, int wanted);
    struct SizeHistory {
        std::vector<int> rendered;         // sizes it was rendered at exactly, latest last
        struct Run {
            int size;                      // wanted at this size, frame after frame,
            unsigned long long since;      // since this frame,
            unsigned long long last;       // up to this one
        };
        std::vector<Run> runs;
        unsigned long long lastFrame = 0;  // the last frame it was drawn in
        bool drawnFrameBefore = false;     // whether it was drawn in the frame before that one
    };
    std::map<std::pair<bool, std::string>, SizeHistory> sizes_;
    std::size_t linesRendered_ = 0;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        unsigned long long lastUsed = 0;
    };
    using Key = std::tuple<int, bool, std::string>;

    TTF_Font* font(int pixelSize, bool bold);
    float lineWidth(TTF_Font* font, const std::string& line);
    Rendered* rendered(int pixelSize, bool bold, const std::string& line);

    SDL_Renderer* renderer_;
    std::size_t budgetBytes_;
    std::size_t bytes_ = 0;
    unsigned long long frame_ = 1;
    std::string regularPath_;
    std::string boldPath_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        unsigned long long lastUsed = 0;
    };
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::map<Key, Rendered> lines_;
};

} // namespace eng
