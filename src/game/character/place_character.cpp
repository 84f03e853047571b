#include "game/character/place_character.h"

#include "game/app/game_manager.h"
#include "game/character/character_controller.h"

namespace game {

void PlaceCharacter::onStart()
{
    eng::GameObject& character = GameManager::instance->Controller->gameObject();
    character.setLocalScale(gameObject().localScale());
    character.setPosition(gameObject().position());
}

} // namespace game
