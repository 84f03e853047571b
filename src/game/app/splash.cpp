/*
 * Times the screens around scene changes: the splash waits and loads a scene, the overlays remove
 * themselves after a fixed delay, and one shared cover is raised on leaving.
 */
#include "game/app/splash.h"

#include "game/app/game_manager.h"

namespace game {

namespace {
constexpr float overlayTime = 2.7f;
}

void Splash::onStart()
{
    start(ShowMenu());
}

eng::Sequence Splash::ShowMenu()
{
    // Level doubles as the scene number. It is read again after the wait, so a change made
    // meanwhile decides what loads.
    GameManager::instance->Level = 1;
    co_await eng::wait(3.0);
    engine().scenes().load(GameManager::instance->Level);
}

void Loading_Deactivate::onStart()
{
    CrossPromotion->setActive(false);
    invoke(overlayTime, [this] { Deactive(); });
}

void Loading_Deactivate::Deactive()
{
    gameObject().setActive(false);
}

void Loading_Deactivate_Main::onStart()
{
    CrossPromotion->setActive(false);
    invoke(overlayTime, [this] { Deactive(); });
}

void Loading_Deactivate_Main::Deactive()
{
    Canvass->setActive(true);
    CrossPromotion->setActive(false);
    gameObject().setActive(false);
}

void LeaveCover::onCreate()
{
    // The first cover keeps the slot; a later one takes it only if the handle is empty.
    if (!instance) {
        instance = this;
    }
}

void LeaveCover::Show()
{
    if (instance && instance->Cover) {
        instance->Cover->setActive(true);
    }
}

void LeaveCover::Hide()
{
    if (Cover) {
        Cover->setActive(false);
    }
}

} // namespace game
