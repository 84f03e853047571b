#include "game/scenes/photo_shoot.h"

#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/character_controller.h"
#include "game/scenes/dialog_save_picture_manager.h"

namespace game {

void PhotoShoot::onCreate()
{
    instance = this;
}

void PhotoShoot::onStart()
{
    eng::GameObject& character = GameManager::instance->Controller->gameObject();
    const eng::GameObject& anchor = Parent.require();
    character.setLocalScale(anchor.localScale());
    character.setPosition(anchor.position());
}

void PhotoShoot::ChangeBackGround(int id)
{
    BackGround->sprite = eng::at(Photos, id, "backdrops");
}

void PhotoShoot::EnableFlash()
{
    start(flash());
}

eng::Sequence PhotoShoot::flash()
{
    SnapCamera->setActive(true);
    // The capture waits for the end of this frame, so the flash is in the picture (and the controls,
    // which the shutter puts away for this frame, are not).
    manager->ShareImage();
    co_await eng::wait(0.01);
    SnapCamera->setActive(false);
}

void PhotoShoot::PlayHurrayparticle()
{
    playRandomCelebration(engine(), PlayParticle.require());
}

void PhotoShoot::HitEffect(eng::GameObject* t)
{
    if (t == nullptr) {
        throw eng::Failure("HitEffect needs the object the effect plays at");
    }
    glm::vec3 at = t->position();
    HitEffectparticle->gameObject().setPosition({at.x, at.y, -0.5f});
    HitEffectparticle->Play();
}

void PhotoShoot::GoHome()
{
    GameManager& gameManager = GameManager::instance.require();
    gameManager.Level = 1;
    gameManager.LevelSequence = 0;
    // Back under the persistent manager, where she is where she stood, so she survives the load.
    gameManager.Controller->gameObject().setParent(&gameManager.gameObject(), true);
    engine().scenes().load(1);
}

void SnapShutter::onEnable()
{
    hidden_.clear();
    for (auto& canvas : Interface) {
        if (canvas && canvas->enabled()) {
            canvas->setEnabled(false);
            hidden_.push_back(canvas);
        }
    }
}

void SnapShutter::onDisable()
{
    for (auto& canvas : hidden_) {
        if (canvas) {
            canvas->setEnabled(true);
        }
    }
    hidden_.clear();
}

} // namespace game
