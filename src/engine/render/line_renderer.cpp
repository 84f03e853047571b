/*
 * Reports the number of points, not their coordinates, with width and RGBA colour.
 */
#include "engine/render/line_renderer.h"

#include <nlohmann/json.hpp>

namespace eng {

void LineRenderer::describe(nlohmann::json& fields) const
{
    fields["points"] = points.size();
    fields["width"] = width;
    fields["color"] = {color.r, color.g, color.b, color.a};
}

} // namespace eng
