#pragma once

#include "engine/render/painter.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// An SVG art file read for drawing: its metrics from the viewBox (the user-space origin is the pivot,
// 100 user units make one world unit) and its text split around the root element's size attributes,
// so that it can be rasterised at any pixel size, stretched to it when the aspect differs.
struct SvgArt {
    SpriteMetrics metrics;
    glm::vec2 viewBoxSize{0.0f};

    // The SVG text with the root element sized width x height pixels and preserveAspectRatio="none".
    std::string sizedText(int width, int height) const;

    std::string head; // everything before the root element's closing '>', size attributes removed
    std::string tail; // from that '>' on
};

// Null when the text has no <svg> root element, or neither a viewBox nor a width and height.
std::optional<SvgArt> parseSvgArt(std::string_view text);

} // namespace eng
