/*
 * Answers touch picks by asking the Physics2D subsystem for the top-most collider under the
 * point's x and y; without that subsystem it picks nothing.
 */
#include "engine/physics/collider_picker.h"

#include "engine/input/object_touches.h"

#include <memory>

namespace eng {

GameObject* ColliderPicker::pick(Engine& engine, glm::vec3 worldPoint)
{
    auto* physics = engine.subsystem<Physics2D>();
    return physics != nullptr ? physics->topmostAt(glm::vec2(worldPoint), layerMask_) : nullptr;
}

void ColliderPicker::install(Engine& engine, std::uint32_t layerMask)
{
    ObjectTouches::of(engine).addPicker(std::make_unique<ColliderPicker>(layerMask));
}

} // namespace eng
