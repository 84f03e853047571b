#pragma once

#include "engine/core/engine.h"

namespace game {

// One scale change to MinScale (x and y) on the first frame, after 0.4 s, overshooting a little on
// both ends; the object settles at the new scale.
class scaleTo : public eng::Component {
public:
    float MinScale = 1.0f;

protected:
    void onStart() override;
};

} // namespace game
