#pragma once

#include "engine/render/painter.h"
#include "engine/ui/graphic.h"

#include <string>

namespace eng {

// A string laid out in its rect ('\n' breaks lines), wrapped at the rect's width when `wrap`, aligned
// by `alignment`; lines that do not fit overflow the rect. The font size is in canvas pixels and
// scales with the element.
class Text : public Graphic {
public:
    Text() { color = {0.2f, 0.2f, 0.2f, 1.0f}; }

    std::string text;
    float fontSize = 48.0f;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    bool bold = false;

    TextStyle style() const { return TextStyle{fontSize, alignment, wrap, bold}; }

    void describe(nlohmann::json& fields) const override;
};

} // namespace eng
