/*
 * Writes the visible state of sprite components into JSON; both describe methods share one helper
 * for sprite id, colour and sorting order, and a null sprite becomes JSON null.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
void describeSprite(nlohmann::json& fields, const SpriteRef& sprite, Color color, int sortingOrder)
{
    fields["sprite"] = sprite ? nlohmann::json(sprite->id) : nlohmann::json(nullptr);
    fields["color"] = {color.r, color.g, color.b, color.a};
    fields["sortingOrder"] = sortingOrder;
}
} // namespace

void SpriteRenderer::describe(nlohmann::json& fields) const
{
    describeSprite(fields, sprite, color, sortingOrder);
    // Written only when set, so a missing key means not flipped.
    if (flipX) {
        fields["flipX"] = true;
    }
}

void SpriteMesh::describe(nlohmann::json& fields) const
{
    describeSprite(fields, sprite, color, sortingOrder);
}

} // namespace eng
