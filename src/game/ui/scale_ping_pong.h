#pragma once

#include "engine/core/engine.h"

namespace game {

// An endless scale pulse towards MinScale (x and y) and back, from creation. Each object waits its
// own random delay of 0.4 to 0.6 s first, so objects made together do not pulse in step.
class ScalePingPong : public eng::Component {
public:
    float MinScale = 1.0f;

protected:
    void onCreate() override;
};

} // namespace game
