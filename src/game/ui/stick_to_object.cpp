/*
 * Moves a UI element after a world object on each late update, and mirrors one object's enable and
 * disable callbacks onto another; a null handle skips the work.
 */
#include "game/ui/stick_to_object.h"

#include "engine/ui/ui_system.h"

namespace game {

void StickToObject::onLateUpdate()
{
    if (eng::GameObject* target = Target.get()) {
        eng::UiSystem::of(engine()).moveTo(gameObject(), target->position() + offset);
    }
}

void ShowsWith::onEnable()
{
    if (eng::GameObject* companion = Companion.get()) {
        companion->setActive(true);
    }
}

void ShowsWith::onDisable()
{
    if (eng::GameObject* companion = Companion.get()) {
        companion->setActive(false);
    }
}

} // namespace game
