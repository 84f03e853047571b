#pragma once

#include "engine/core/engine.h"

namespace game {

// Drag to pan: every physics step the object is first pulled back inside x [-6, 5.6], y [-0.8, 0.8]
// (z 0), then moved against touch 0's movement while that finger moves, as when dragging a map.
// Because the clamp comes first, one step's move may carry it past a bound until the next step.
class MoveCamera : public eng::Component {
public:
    float speed = 0.1f;

    static constexpr float minX = -6.0f;
    static constexpr float maxX = 5.6f;
    static constexpr float minY = -0.8f;
    static constexpr float maxY = 0.8f;

protected:
    void onFixedUpdate() override;
};

} // namespace game
