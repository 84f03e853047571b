/*
 * Stands in for a real painter so that tests can check what was drawn, where and in which order.
 * Each draw call appends one entry to calls, which keeps growing until a test clears it; the size
 * and measuring queries answer without recording anything.
 */
#pragma once

#include "engine/render/painter.h"

#include <string>
#include <vector>

namespace uitest {

// A painter that draws nothing and remembers every call, bottom first.
class RecordingPainter : public eng::Painter {
public:
    struct Call {
        std::string kind; // "sprite", "rect", "text", "line"
        std::string what; // sprite id or text
        eng::ScreenRect rect;
        eng::Color color;
    };
    std::vector<Call> calls;

    glm::ivec2 screenSize() const override { return {1080, 1920}; }
    std::optional<eng::SpriteMetrics> metrics(const eng::Sprite&) override { return eng::SpriteMetrics{}; }
    void drawSprite(const eng::Sprite& sprite, const eng::ScreenRect& rect, eng::Color tint, float, glm::vec2,
                    bool, bool) override
    {
        calls.push_back({"sprite", sprite.id, rect, tint});
    }
    void fillRect(const eng::ScreenRect& rect, eng::Color color) override
    {
        calls.push_back({"rect", "", rect, color});
    }
    void drawText(std::string_view text, const eng::TextStyle&, const eng::ScreenRect& box,
                  eng::Color color) override
    {
        calls.push_back({"text", std::string(text), box, color});
    }
    glm::vec2 measureText(std::string_view text, const eng::TextStyle& style, float) override
    {
        // Half the font size per byte and one line high, with the last argument ignored: "abcd" at
        // size 20 measures 40 by 20.
        return {static_cast<float>(text.size()) * style.fontSize * 0.5f, style.fontSize};
    }
    void drawLine(std::span<const glm::vec2>, float, eng::Color color) override
    {
        calls.push_back({"line", "", {}, color});
    }

    // The sprite ids and texts drawn, in order.
    std::vector<std::string> drawn() const
    {
        std::vector<std::string> names;
        for (auto& call : calls) {
            // Rects and lines add an empty string, which keeps index i here in step with calls[i].
            names.push_back(call.what);
        }
        return names;
    }
};

} // namespace uitest
