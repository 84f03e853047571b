/*
 * Sets up the boutique scene at start and then answers calls for its camera, touch effect and
 * video panels.
 */
#include "game/character/botique.h"

#include "engine/ui/button.h"
#include "game/ads/inilization_rewarded_video.h"
#include "game/app/game_manager.h"
#include "game/character/place_character.h"
#include "platform/network.h"

namespace game {

void Botique::onCreate()
{
    Instance = this;
}

void Botique::onStart()
{
    placeCharacter(*Parent);
    // The manager's handle is copied when the button is wired, not looked up at the tap.
    UiButton->onClick([manager = GameManager::instance] { manager->LoadScene(4, 2.0f); });
}

void Botique::setAnimationTrigger(std::string setTrigger)
{
    SetTrigger = std::move(setTrigger);
}

void Botique::ReturnBack()
{
    CameraAnimator->SetTrigger(SetTrigger);
}

void Botique::HitEffect(eng::GameObject* T)
{
    glm::vec3 at = T->position();
    // Only x and y follow T: a target at (2, 3, 5) puts the effect at (2, 3, -0.5).
    Particle->gameObject().setPosition({at.x, at.y, -0.5f});
    Particle->Play();
}

void Botique::WatchVideoSure()
{
    // Without a network the tap does nothing here, and no panel is opened.
    if (platform::Network::of(engine()).reachability() != platform::Reachability::NotReachable) {
        InilizationRewardedVideo::instance->ShowAd();
    }
}

void Botique::ShowNotAvailable()
{
    ConfirmVideo->setActive(false);
    VideoNotAvailable->setActive(true);
}

} // namespace game
