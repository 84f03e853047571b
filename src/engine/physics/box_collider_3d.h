#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics_2d.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>

namespace eng {

// A box for 3D ray tests: `size` around `center` in the object's local space, so it turns with the
// object's rotation and stretches with its lossy scale. A disabled collider (or one on an inactive
// object) is never hit.
class BoxCollider3D : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // Distance along the ray (direction of unit length) at which it enters the box; nothing when it
    // misses, starts inside, or enters beyond maxDistance.
    std::optional<float> intersect(glm::vec3 origin, glm::vec3 unitDirection, float maxDistance) const;
};

struct RaycastHit {
    GameObject* object = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// The nearest BoxCollider3D the ray enters within maxDistance, among objects whose layer is in the
// mask. A ray starting inside a box does not hit that box. A zero direction hits nothing.
std::optional<RaycastHit> raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = allLayers);

// The main camera's ray through a point of the logical screen (pixels, origin top-left, y down): it
// starts on the camera's plane under the point and runs along the camera's forward axis (0, 0, 1)
// turned by its rotation. Nothing without a main camera.
std::optional<Ray> screenRay(Engine& engine, glm::vec2 screenPoint);
std::optional<RaycastHit> raycastFromScreen(Engine& engine, glm::vec2 screenPoint,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            std::uint32_t layerMask = allLayers);

} // namespace eng
