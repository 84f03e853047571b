#pragma once

#include "engine/core/engine.h"

namespace game {

// From the first frame on, forever: waits MinTime to MaxTime seconds, then plays the particle system
// of one child picked at random. An object without children plays nothing.
class RandomParticlesPlay : public eng::Component {
public:
    float MinTime = 5.0f;
    float MaxTime = 10.0f;

    eng::Sequence PlayRandomParticle();

protected:
    void onStart() override;
};

} // namespace game
