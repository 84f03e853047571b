#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {

// A polyline drawn in the line pass (above world sprites, below particles and the UI). Points are in
// world space, or in the object's local space (moving, turning and scaling with it) when
// useWorldSpace is false. Among lines, sorting order then creation order decides what is on top.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    bool useWorldSpace = true;
    float width = 0.1f; // world units
    Color color;
    int sortingOrder = 0;

    void describe(nlohmann::json& fields) const override;
};

} // namespace eng
