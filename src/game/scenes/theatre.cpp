/*
 * Runs the dance stage from button press to unlock. PlayAnimation locks the dance buttons and
 * starts PlayParticles, a sequence that raises the controller's animation-change event and then
 * plays the clip of the given name. The way back is the reaction registered in onCreate, which
 * unlocks the buttons when the controller reports a finished animation.
 */
#include "game/scenes/theatre.h"

#include "engine/anim/animator.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"
#include "game/scenes/gym_scene.h"

namespace game {

namespace {

// The unlock button a locked dance button carries on its child 0, if it still has one.
eng::Button* unlockButtonOf(eng::Button& button)
{
    eng::GameObject& object = button.gameObject();
    if (object.childCount() == 0) {
        return nullptr;
    }
    eng::GameObject& lock = object.child(0);
    // A child marked for destruction can still be listed under the button, so it is filtered out
    // here rather than handed back.
    return lock.destroyPending() ? nullptr : lock.get<eng::Button>();
}

} // namespace

void Theatre::onCreate()
{
    instance = this;
    GameManager::instance->Controller->addAnimationCompleteReaction(*this, [this] {
        // The reaction hangs on the shared controller, so the level check keeps animations that
        // end elsewhere from touching these buttons.
        if (GameManager::instance->Level == 10) {
            unlockButtons();
        }
    });
}

void Theatre::onStart()
{
    eng::GameObject& character = GameManager::instance->Controller->gameObject();
    character.setLocalScale(Parent->localScale());
    character.setPosition(Parent->position());
}

void Theatre::unlockButtons()
{
    for (auto& handle : Buttons) {
        eng::Button* button = handle.get();
        if (button == nullptr) {
            continue;
        }
        // With a child present only the unlock button comes back and the dance button itself stays
        // locked; a childless button becomes playable.
        if (button->gameObject().childCount() > 0) {
            if (eng::Button* unlock = unlockButtonOf(*button)) {
                unlock->setEnabled(true);
            }
        } else {
            button->interactable = true;
        }
    }
}

void Theatre::PlayAnimation(std::string Animation)
{
    for (auto& handle : Buttons) {
        eng::Button* button = handle.get();
        if (button == nullptr) {
            continue;
        }
        button->interactable = false;
        if (eng::Button* unlock = unlockButtonOf(*button)) {
            unlock->setEnabled(false);
        }
    }
    start(PlayParticles(std::move(Animation)));
}

eng::Sequence Theatre::PlayParticles(std::string Animation)
{
    auto fire = [] { CharacterController::Instance->OnChangeAnimation(); };
    // The name sets the lead-in: Dance1 fires and waits 0.8 s, while Dance2 lets the frame end and
    // then fires. An unmatched name fires nothing and goes straight on to Play.
    if (Animation == "Dance1") {
        fire();
        co_await eng::wait(0.8);
    } else if (Animation == "Dance2") {
        co_await eng::endOfFrame();
        fire();
    } else if (Animation == "Dance3") {
        fire();
        co_await eng::wait(2.0);
    } else if (Animation == "Dance4") {
        fire();
        co_await eng::wait(1.0);
    } else {
        engine().log().debug("invalid Input");
    }
    if (auto* animator = GameManager::instance->Controller->gameObject().get<eng::Animator>()) {
        animator->Play(Animation);
    }
    eng::AudioSource& source = Fx.require();
    // Only a source that is already sounding gets a new clip, so a silent stage stays silent.
    if (source.isPlaying()) {
        playRandomClip(engine(), source, Clips);
    }
}

void Theatre::GoHome()
{
    GameManager& manager = GameManager::instance.require();
    // With Level off 10, an animation that ends during the change of scene no longer unlocks the
    // buttons.
    manager.Level = 1;
    manager.LevelSequence = 0;
    LeaveCover::Show();
    manager.SceneLoadBind(1);
}

} // namespace game
