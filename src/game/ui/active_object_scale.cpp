/*
 * Records the scale at creation, which must precede the first enabling, and uses it both to
 * enlarge and to restore.
 */
#include "game/ui/active_object_scale.h"

namespace game {

void ActiveObjectScale::onCreate()
{
    basicScale = gameObject().localScale();
}

void ActiveObjectScale::onEnable()
{
    // From a base of (1, 1, 1) this gives (1.8, 1.8, 1).
    gameObject().setLocalScale(gameObject().localScale() + (basicScale - glm::vec3(0.2f, 0.2f, 1.0f)));
}

void ActiveObjectScale::onDisable()
{
    gameObject().setLocalScale(basicScale);
}

} // namespace game
