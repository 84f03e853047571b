#pragma once

#include "engine/core/component.h"

namespace game {

// Lets a camera animator zoom as well as pan: the camera's half-height follows its object's y scale
// (scale 0.5 shows half as much, twice as large). The UI keeps its size: the canvas follows the camera.
class CameraZoom : public eng::Component {
public:
    float baseSize = 5.0f; // the camera's half-height at scale 1
    float zoom = 1.0f;     // the scale applied in the last frame

protected:
    void onLateUpdate() override;
};

} // namespace game
