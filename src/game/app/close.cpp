/*
 * Sets up a delayed call that destroys the object carrying it.
 */
#include "game/app/close.h"

namespace game {

void close::onStart()
{
    invoke(3.0f, [this] { engine().destroy(gameObject()); });
}

} // namespace game
