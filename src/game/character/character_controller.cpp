#include "game/character/character_controller.h"

#include "engine/particles/particle_system.h"
#include "game/app/game_manager.h"

#include <algorithm>

namespace game {

void CharacterController::onCreate()
{
    std::erase_if(created_, [](const eng::Handle<CharacterController>& c) { return !c; });
    created_.emplace_back(this);
    Instance = this;
}

void CharacterController::onDestroy()
{
    std::erase_if(created_,
                  [this](const eng::Handle<CharacterController>& c) { return !c || c.get() == this; });
    if (Instance.get() == this || !Instance) {
        Instance = created_.empty() ? eng::Handle<CharacterController>() : created_.back();
    }
}

void CharacterController::onStart()
{
    blinkStarted_ = true;
    blink_ = start(Blink());
}

void CharacterController::onEnable()
{
    // Deactivation ends the blink (the level map hides the girl); it starts again when she is shown.
    // Disabling only the component leaves the run going, so enabling it again must not add a second.
    if (blinkStarted_ && blink_.ended()) {
        blink_ = start(Blink());
    }
}

void CharacterController::onDisable()
{
    // Never leave her eyes shut when she is hidden in the middle of a blink.
    if (GirlEyes) {
        GirlEyes->setActive(false);
    }
}

eng::Sequence CharacterController::Blink()
{
    for (;;) {
        co_await eng::wait(engine().random().range(3, 6));
        GirlEyes->setActive(true);
        co_await eng::wait(0.3);
        GirlEyes->setActive(false);
    }
}

void CharacterController::addAnimationCompleteReaction(eng::Component& owner, std::function<void()> reaction)
{
    reactions_.push_back(Reaction{eng::Handle<eng::Component>(&owner), std::move(reaction)});
}

void CharacterController::OnAnimationComplete(int /*value*/)
{
    std::erase_if(reactions_, [](const Reaction& r) { return !r.owner; });
    auto reactions = reactions_;
    for (auto& reaction : reactions) {
        if (eng::Component* owner = reaction.owner.get()) {
            engine().dispatch(*owner, "animation complete", reaction.run);
        }
    }
}

void CharacterController::OnChangeAnimation()
{
    int level = GameManager::instance->Level;
    if (level == 9 || level == 10) {
        FireParticle();
    }
}

void CharacterController::FireParticle()
{
    for (auto& effect : FireParticles) {
        engine().instantiate(effect);
    }
}

void CharacterController::burstParticles()
{
    if (!BurstParticles) {
        return;
    }
    auto children = BurstParticles->children();
    for (auto& child : children) {
        if (auto* particles = child->get<eng::ParticleSystem>()) {
            particles->Play();
        }
    }
}

} // namespace game
