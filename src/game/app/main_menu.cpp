#include "game/app/main_menu.h"

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "game/app/game_manager.h"

namespace game {

namespace {
constexpr const char* muteKey = "MuteGame";
}

void MainMenu::onStart()
{
    ChangePolicy();
    if (engine().settings().getInt(muteKey, 0) == 1) {
        Mute->sprite = eng::at(AudioMute, 1, "sound icons");
        applySound(false);
    }
    start(Dance());
}

void MainMenu::LoadScene(int id)
{
    GameManager::instance->Level = id;
    start(openMap());
}

eng::Sequence MainMenu::openMap()
{
    co_await eng::wait(2.0);
    engine().scenes().load("Selection");
}

void MainMenu::applySound(bool on)
{
    GameManager::instance->GameAudio = on;
    eng::AudioSystem::of(engine()).setMasterVolume(on ? 1.0f : 0.0f);
}

void MainMenu::AudioChange()
{
    int muted = engine().settings().getInt(muteKey, 0);
    if (muted != 0 && muted != 1) {
        return;
    }
    int stored = muted == 1 ? 0 : 1;
    engine().settings().setInt(muteKey, stored);
    Mute->sprite = eng::at(AudioMute, stored, "sound icons");
    applySound(stored == 0);
}

void MainMenu::ChangePolicy()
{
    int privacy = engine().settings().getInt("privacy", 0);
    if (privacy == 1) {
        eng::at(Policies, 1, "consent objects")->setActive(true);
    } else if (privacy == 0) {
        eng::at(Policies, 0, "consent objects")->setActive(true);
    }
}

eng::Sequence MainMenu::Dance()
{
    auto& random = engine().random();
    for (;;) {
        if (auto* animator = Girl->get<eng::Animator>()) {
            animator->Play("Dance" + std::to_string(random.range(1, 5)));
        }
        co_await eng::wait(random.range(7.0f, 9.0f));
    }
}

void PlaySound::onCreate()
{
    Sound = gameObject().get<eng::AudioSource>();
}

void PlaySound::PlayAudio(eng::AudioClipRef clip)
{
    Sound->clip = std::move(clip);
    Sound->Play();
}

} // namespace game
