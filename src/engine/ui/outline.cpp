/*
 * Reports the outline's colour as a JSON array, alpha last.
 */
#include "engine/ui/outline.h"

#include <nlohmann/json.hpp>

namespace eng {

void Outline::describe(nlohmann::json& fields) const
{
    fields["effectColor"] = {effectColor.r, effectColor.g, effectColor.b, effectColor.a};
}

} // namespace eng
