/*
 * Dresses the current character in a stack of sprite layers in place of her dress. onStart hides
 * the dress and builds the outfit under her "Pose" child, or under her body if there is none.
 * onDisable destroys the outfit and puts the dress back as it was.
 */
#include "game/scenes/sportswear.h"

#include "engine/render/sprite_renderer.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"

namespace game {

void Sportswear::onStart()
{
    CharacterController& girl = GameManager::instance->Controller.require();
    eng::GameObject& body = girl.gameObject();
    eng::GameObject* pose = body.findChild("Pose");
    eng::GameObject& wearer = pose != nullptr ? *pose : body;
    // The dress is the boutique group's first item.
    eng::GameObject& dress = eng::at(girl.LevelItems, 2, "character item groups")->child(0);
    dress_ = &dress;
    // Read before hiding, so a dress that was already hidden stays hidden afterwards.
    dressWasShown_ = dress.activeSelf();
    dress.setActive(false);
    auto& outfit = engine().create("Sportswear", &wearer);
    for (const Layer& layer : Layers) {
        auto& renderer = engine().create("SportswearLayer", &outfit).add<eng::SpriteRenderer>();
        renderer.sprite = layer.sprite;
        renderer.sortingOrder = layer.sortingOrder;
    }
    outfit_ = &outfit;
}

void Sportswear::onDisable()
{
    if (eng::GameObject* outfit = outfit_.get()) {
        engine().destroy(*outfit);
        outfit_.reset();
        if (eng::GameObject* dress = dress_.get()) {
            dress->setActive(dressWasShown_);
        }
    }
}

} // namespace game
