#include "game/character/botique.h"

namespace game {

void Botique::onCreate()
{
    Instance = this;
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
    Particle->gameObject().setPosition({at.x, at.y, -0.5f});
    Particle->Play();
}

void Botique::ShowNotAvailable()
{
    ConfirmVideo->setActive(false);
    VideoNotAvailable->setActive(true);
}

} // namespace game
