/*
 * Copies the button's enabled flag onto the linked object, then deactivates the button.
 */
#include "game/ui/sprite_button.h"

namespace game {

void SpriteButton::onTouchDown()
{
    if (eng::GameObject* shown = shownObject.get()) {
        shown->setActive(enabled());
    }
    gameObject().setActive(false);
}

} // namespace game
