#pragma once

#include "engine/input/touch_target.h"
#include "engine/physics/physics_2d.h"

#include <cstdint>

namespace eng {

// Lets touches land on objects by their 2D colliders (triggers included): the top-most collider
// under the point, as Physics2D::topmostAt orders them, among objects whose layer is in the mask.
class ColliderPicker : public TouchPicker {
public:
    explicit ColliderPicker(std::uint32_t layerMask = allLayers) : layerMask_(layerMask) {}
    GameObject* pick(Engine& engine, glm::vec3 worldPoint) override;

    // Adds one to the engine's object touches, after the pickers already there.
    static void install(Engine& engine, std::uint32_t layerMask = allLayers);

private:
    std::uint32_t layerMask_;
};

} // namespace eng
