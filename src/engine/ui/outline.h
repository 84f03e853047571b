#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"

#include <glm/glm.hpp>

namespace eng {

// A highlight around its object's image or text: while enabled, four copies of the graphic in
// `effectColor`, shifted by `effectDistance` (canvas pixels) up, down, left and right, are drawn
// beneath it. The copies take the graphic's alpha too unless useGraphicAlpha is off.
class Outline : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void describe(nlohmann::json& fields) const override;
};

} // namespace eng
