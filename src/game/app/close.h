#pragma once

#include "engine/core/engine.h"

namespace game {

// Removes its own object three seconds after its first frame (short-lived effects).
class close : public eng::Component {
protected:
    void onStart() override;
};

} // namespace game
