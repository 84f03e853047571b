#pragma once

#include "engine/core/engine.h"

namespace game {

// A short-lived effect (a firework copy): its object goes 5.5 s after its first frame.
class DestroyParticle : public eng::Component {
protected:
    void onStart() override;
};

} // namespace game
