#include "game/app/level_selection.h"

#include "engine/anim/animator.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/app/game_manager.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace game {

namespace {
constexpr const char* unlockKey = GameManager::unlockCounterKey;
// The counter after the gym; no later exit raises it.
constexpr int highestStoredCounter = 9;

// For each map button, bottom first, the counter value below which leaving that scene raises the
// counter (0: leaving it never does, as with the photo shoot and the theatre). The spa raises it
// from 0, the restaurant up to 6, the gym up to 9.
constexpr int raisesBelow[] = {1, 2, 3, 4, 6, 0, 9, 0};

// The button of the scene to play so that the counter passes `counter`: the open scene at the top of
// the path, unless leaving it cannot raise the counter; then the nearest one below it that can (at
// 5, after the first restaurant visit, the restaurant rather than the photo shoot).
int sceneToPlay(int counter)
{
    for (int i = counter; i >= 0; --i) {
        if (i < static_cast<int>(std::size(raisesBelow)) && raisesBelow[i] > counter) {
            return i;
        }
    }
    return counter;
}
} // namespace

void LevelSelection::onCreate()
{
    instance = this;
}

void LevelSelection::onStart()
{
    auto& settings = engine().settings();
    if (!settings.hasKey(unlockKey)) {
        settings.setInt(unlockKey, 0);
    }
    try {
        levelValidate();
        GameManager& manager = *GameManager::instance;
        eng::GameObject& character = manager.Controller->gameObject();
        character.setActive(false);
        character.setParent(&manager.gameObject(), false);
        character.setLocalScale({1.0f, 1.0f, 1.0f});
        if (settings.getInt(unlockKey, 0) == 0) {
            Hand->setActive(true);
        }
        for (auto& button : buttons) {
            setTween(*button, false);
        }
        start(Fireworks());
    } catch (const std::exception& failure) {
        engine().log().debug(std::string("Error Occured") + failure.what());
    }
}

int LevelSelection::lastOpenButton(int counter) const
{
    return std::min(counter, static_cast<int>(buttons.size()) - 1);
}

void LevelSelection::setTween(eng::Button& button, bool enabled)
{
    if (auto* tween = button.gameObject().get<eng::TweenComponent>()) {
        tween->setEnabled(enabled);
    }
}

void LevelSelection::levelValidate()
{
    int counter = engine().settings().getInt(unlockKey, 0);
    // Below 0 would lock every button, the spa included, and the game could never be played again.
    if (counter < 0) {
        engine().log().warning(std::string(unlockKey) + " = " + std::to_string(counter) +
                               " is below 0; read as 0");
        counter = 0;
    } else if (counter > highestStoredCounter) {
        engine().log().warning(std::string(unlockKey) + " = " + std::to_string(counter) + " is above " +
                               std::to_string(highestStoredCounter) +
                               ", the highest the game stores; every scene is open");
    }
    GameManager::instance->LevelSequence = counter;
    // A counter past the last button (9 after the gym, with eight buttons) opens them all.
    int last = lastOpenButton(counter);
    for (int i = 0; i <= last; ++i) {
        eng::Button& button = eng::at(buttons, i, "level buttons").require();
        button.gameObject().child(0).setActive(false);
        if (auto* image = button.gameObject().get<eng::Image>()) {
            image->color = eng::Color::white();
        }
        setTween(button, false);
        if (i == last) {
            setTween(button, true);
        }
    }
}

void LevelSelection::Play(int id)
{
    int index = id - 3;
    eng::Button& tapped = eng::at(buttons, index, "level buttons").require();
    GameManager& manager = *GameManager::instance;
    if (tapped.gameObject().child(0).activeInHierarchy()) {
        eng::Button& next = eng::at(buttons, sceneToPlay(manager.LevelSequence), "level buttons").require();
        LevelLocked->setActive(true);
        if (auto* picture = next.gameObject().get<eng::Image>()) {
            LockedImage->sprite = picture->sprite;
        }
        LockedText->text = "Right now your level is locked.\nPlay ''" + next.gameObject().name() +
                           "'' Scene first \nto unlock this scene.";
        return;
    }
    Click->PlayOneShot(clickclip);
    LeaveCover::Show();
    if (id == 9) {
        // Saturates: a huge stored counter must not wrap around to a negative one.
        manager.LevelSequence = manager.LevelSequence > INT_MAX - 2 ? INT_MAX : manager.LevelSequence + 2;
    }
    manager.Level = id;
    auto pending = engine().scenes().loadAsync(id, true);

    glm::vec3 at = tapped.gameObject().position();
    glm::vec3 burst = system->gameObject().position();
    system->gameObject().setPosition({at.x, at.y, burst.z});
    system->sprite = eng::at(Sprites, index, "level pictures");
    system->Play();

    if (eng::GameObject* scrollHolder = Level1Animator->gameObject().parent()) {
        if (auto* scroll = scrollHolder->get<eng::ScrollRect>()) {
            scroll->setEnabled(false);
        }
    }
    if (auto* events = eng::EventSystem::current(engine())) {
        events->setEnabled(false);
    }
    start(enterScene(pending));
}

eng::Sequence LevelSelection::enterScene(std::shared_ptr<eng::SceneLoad> pending)
{
    co_await eng::wait(1.0);
    Loading->setActive(true);
    if (auto* events = eng::EventSystem::current(engine())) {
        events->setEnabled(true);
    }
    co_await eng::wait(4.0);
    pending->release();
}

void LevelSelection::MainMenu()
{
    GameManager::instance->Level = 1;
    LeaveCover::Show();
    start(showMenu());
}

eng::Sequence LevelSelection::showMenu()
{
    co_await eng::wait(3.5);
    engine().scenes().load(1);
}

void LevelSelection::CheckSequence()
{
    int last = lastOpenButton(GameManager::instance->LevelSequence);
    for (int i = 0; i <= last; ++i) {
        eng::Button& button = eng::at(buttons, i, "level buttons").require();
        button.interactable = true;
        setTween(button, true);
    }
}

eng::Sequence LevelSelection::Fireworks()
{
    auto& random = engine().random();
    for (;;) {
        co_await eng::wait(random.range(2.0f, 5.0f));
        if (FireWorks.empty() || SpawnPoint->childCount() == 0) {
            continue;
        }
        const eng::Template& firework =
            FireWorks[static_cast<std::size_t>(random.range(0, static_cast<int>(FireWorks.size())))];
        eng::GameObject& copy = engine().instantiate(firework);
        eng::GameObject& spawn =
            SpawnPoint->child(random.range(0, static_cast<int>(SpawnPoint->childCount())));
        copy.setPosition(spawn.position());
        copy.setParent(&spawn, true);
    }
}

} // namespace game
