/*
 * Computes the tinted draw colour and describes images, raw images and texts as JSON with a shared
 * colour layout.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
nlohmann::json colorJson(Color color)
{
    return {color.r, color.g, color.b, color.a};
}
} // namespace

Color Graphic::drawColor() const
{
    // Alpha is multiplied as well: a colour alpha of 0.5 under a tint alpha of 0.5 draws at 0.25.
    return multiply(color, stateTint_);
}

void Image::describe(nlohmann::json& fields) const
{
    fields["sprite"] = sprite ? nlohmann::json(sprite->id) : nlohmann::json(nullptr);
    fields["color"] = colorJson(color);
}

void RawImage::describe(nlohmann::json& fields) const
{
    fields["texture"] = texture ? nlohmann::json(texture->id) : nlohmann::json(nullptr);
    fields["color"] = colorJson(color);
}

void Text::describe(nlohmann::json& fields) const
{
    fields["text"] = text;
    fields["color"] = colorJson(color);
}

} // namespace eng
