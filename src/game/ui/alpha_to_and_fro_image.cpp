/*
 * Feeds a UI image's colour to the shared fade loop; when the image is gone the colour is null and
 * the loop just waits.
 */
#include "game/ui/alpha_to_and_fro_image.h"

namespace game {

void AlphaToAndFroImage::onStart()
{
    spriteRenderer = gameObject().get<eng::Image>();
    start(FadeInOut());
}

eng::Color* AlphaToAndFroImage::fadedColor()
{
    eng::Image* image = spriteRenderer.get();
    return image != nullptr ? &image->color : nullptr;
}

} // namespace game
