#pragma once

#include "engine/core/engine.h"

#include <glm/glm.hpp>

namespace game {

// Drifts its object by DistanceToCover along its own axes and back, forever, from the first frame.
class MoveToFro : public eng::Component {
public:
    glm::vec2 DistanceToCover{0.0f};

protected:
    void onStart() override;
};

} // namespace game
