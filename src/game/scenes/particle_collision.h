#pragma once

#include "engine/core/engine.h"

namespace game {

// Sits on a particle system whose particles send collision reports and turns each report on a tagged
// target into progress of the scene that owns it: "Soap" fades a spa layer off, "towel" dries the
// face while the towel is dragged. A target carries one tag, so one case acts per report.
//
// The restaurant's "Sauce" case belongs in SauceProgress (particle_collision_sauce.cpp): it is tried
// first, before "Soap" and "towel", and does nothing until the restaurant fills it in.
class particleCollision : public eng::Component {
public:
    // The target's sprite turns white with its alpha moved by `delta`.
    static void ChangeAlpha(eng::GameObject& target, float delta);
    // Ends this emitter: deactivates the tool or emitter that holds the particle system.
    void Disable();

protected:
    void onParticleCollision(eng::GameObject& target) override;

private:
    void SauceProgress(eng::GameObject& target);
    void SoapProgress(eng::GameObject& target);
    void TowelProgress(eng::GameObject& target);
};

} // namespace game
