#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/render/color.h"

#include <glm/glm.hpp>

namespace eng {

// The orthographic main camera: portrait, `orthographicSize` world units from the centre to the top
// of the screen. It looks along its object's transform, so an animator may move it.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color background{0.98f, 0.93f, 0.95f, 1.0f};
    // One bit per object layer (bit n draws layer n); every layer by default.
    unsigned cullingMask = ~0u;

    // Whether objects of `layer` are drawn by this camera. Layers outside 0..31 are always drawn.
    bool draws(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer & 1u) != 0; }

    // The camera on the object tagged "MainCamera", else the first active camera.
    static Camera* main(Engine& engine);

    // Screen pixels of the logical 1080x1920 screen (origin top-left, y down) to world, and back.
    glm::vec3 screenToWorld(glm::vec2 screen) const;
    glm::vec2 worldToScreen(glm::vec3 world) const;
    // Pixels per world unit at the logical screen size.
    float pixelsPerUnit() const;

    static constexpr glm::vec2 screenSize{1080.0f, 1920.0f};
};

// Where the logical screen (the design rectangle the camera and every canvas are laid out in) sits in
// an output of another size: scaled to fit whole, centred, with bars on the two other sides. The
// world and the UI are both drawn through this one fit, and input comes back through it.
struct Letterbox {
    float scale = 1.0f;                  // output pixels per logical pixel
    glm::vec2 origin{0.0f};              // the logical screen's top-left corner in output pixels
    glm::vec2 size = Camera::screenSize; // the logical screen's size in output pixels

    static Letterbox fit(glm::vec2 output, glm::vec2 logical = Camera::screenSize);

    glm::vec2 toOutput(glm::vec2 logicalPoint) const { return origin + logicalPoint * scale; }
    glm::vec2 toLogical(glm::vec2 outputPoint) const { return (outputPoint - origin) / scale; }
};

} // namespace eng
