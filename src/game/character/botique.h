#pragma once

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

#include <string>
#include <vector>

namespace eng {
class Button;
}

namespace game {

// The boutique scene ("Dress"): places the character, makes the continue button finish the scene,
// hosts the effects the tool panel plays (0 dress change, 1 necklace, 2 tights, 3 shoes), drives the
// camera between the full figure and close-ups, and holds the panels its locked items open.
class Botique : public eng::Component {
public:
    static inline eng::Handle<Botique> Instance; // the last one created

    eng::Handle<eng::GameObject> Parent; // where the character stands
    eng::Handle<eng::Button> UiButton;   // continue: back to the map, the counter up to 4
    eng::Handle<eng::Animator> CameraAnimator;
    std::string SetTrigger;
    eng::Handle<eng::ParticleSystem> Particle;
    std::vector<eng::Handle<eng::ParticleSystem>> Effects;
    eng::Handle<eng::GameObject> ConfirmVideo;
    eng::Handle<eng::GameObject> VideoNotAvailable;
    eng::Handle<eng::GameObject> InternetNotAvailable;

    void setAnimationTrigger(std::string setTrigger);
    // Fires SetTrigger on the camera animator.
    void ReturnBack();
    // Plays the touch effect at T, in front of the scene.
    void HitEffect(eng::GameObject* T);
    // The confirmation's accept action: with any reachability, asks the router for a video.
    void WatchVideoSure();
    void ShowNotAvailable();

protected:
    void onCreate() override;
    void onStart() override;
};

} // namespace game
