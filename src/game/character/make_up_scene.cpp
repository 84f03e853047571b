/*
 * Starts the makeup scene: puts the character at Parent and wires Back to the GameManager's scene
 * change.
 */
#include "game/character/make_up_scene.h"

#include "engine/ui/button.h"
#include "game/app/game_manager.h"
#include "game/character/place_character.h"

namespace game {

void MakeUpScene::onStart()
{
    placeCharacter(*Parent);
    Back->onClick([manager = GameManager::instance] { manager->LoadScene(2, 0.5f); });
}

} // namespace game
