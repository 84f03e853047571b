#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

namespace game {

// The boutique scene ("Dress"): places the character, hosts the effects the tool panel plays
// (0 dress change, 1 necklace, 2 tights, 3 shoes) and drives the camera between the full figure and
// close-ups.
class Botique : public eng::Component {
public:
    static inline eng::Handle<Botique> Instance;

    eng::Handle<eng::GameObject> Parent;
    eng::Handle<eng::Animator> CameraAnimator;
    std::string SetTrigger;
    eng::Handle<eng::ParticleSystem> Particle;
    std::vector<eng::Handle<eng::ParticleSystem>> Effects;
    eng::Handle<eng::GameObject> ConfirmVideo;
    eng::Handle<eng::GameObject> VideoNotAvailable;
    eng::Handle<eng::GameObject> InternetNotAvailable;

    void setAnimationTrigger(std::string setTrigger);
    void ReturnBack();
    void HitEffect(eng::GameObject* T);
    void ShowNotAvailable();

protected:
    void onCreate() override;
};

} // namespace game
