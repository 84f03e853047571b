/*
 * Moves the GameManager's one character onto an anchor, by a direct call or at a PlaceCharacter's
 * start, so its Controller must be set by then.
 */
#include "game/character/place_character.h"

#include "game/app/game_manager.h"
#include "game/character/character_controller.h"

namespace game {

void placeCharacter(const eng::GameObject& anchor)
{
    eng::GameObject& character = GameManager::instance->Controller->gameObject();
    character.setLocalScale(anchor.localScale());
    character.setPosition(anchor.position());
}

void PlaceCharacter::onStart()
{
    placeCharacter(gameObject());
}

} // namespace game
