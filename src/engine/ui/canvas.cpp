/*
 * Reports the canvas's sorting order as a JSON field.
 */
#include "engine/ui/canvas.h"

#include <nlohmann/json.hpp>

namespace eng {

void Canvas::describe(nlohmann::json& fields) const
{
    fields["sortingOrder"] = sortingOrder;
}

} // namespace eng
