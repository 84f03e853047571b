/*
 * Decides whether a world point lies in a TouchArea and which object wins when several areas hold
 * it. contains undoes the object's transform in the xy plane and compares the result with the box
 * in local units. TouchAreaPicker runs that test over the objects the main camera draws and keeps
 * the best hit by depth, then by serial.
 */
#include "engine/input/touch_target.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

bool TouchArea::contains(glm::vec3 worldPoint) const
{
    const GameObject& object = gameObject();
    glm::mat4 world = object.worldMatrix();
    // Columns 0, 1 and 3 are the object's x axis, y axis and origin in the world; their z is
    // dropped.
    glm::vec2 right(world[0]);
    glm::vec2 up(world[1]);
    glm::vec2 origin(world[3]);
    // Solve origin + right * u + up * v = point in the plane of the screen.
    float determinant = right.x * up.y - right.y * up.x;
    // Near zero the axes are parallel or have no length, so the box has no area on screen and the
    // divisions below would fail.
    if (std::abs(determinant) < 1e-12f) {
        return false;
    }
    glm::vec2 relative = glm::vec2(worldPoint) - origin;
    // Cramer's rule. With right (2, 0), up (0, 2) and relative (1, 0) the determinant is 4, giving
    // u = 0.5 and v = 0: exactly on the edge of a box of size 1, which counts as inside.
    float u = (relative.x * up.y - relative.y * up.x) / determinant;
    float v = (right.x * relative.y - right.y * relative.x) / determinant;
    glm::vec2 local = glm::vec2(u, v) - offset;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

glm::vec3 TouchArea::worldCenter() const
{
    return glm::vec3(gameObject().worldMatrix() * glm::vec4(offset, 0.0f, 1.0f));
}

void TouchArea::describe(nlohmann::json& fields) const
{
    fields["size"] = {size.x, size.y};
    fields["offset"] = {offset.x, offset.y};
}

GameObject* TouchAreaPicker::pick(Engine& engine, glm::vec3 worldPoint)
{
    Camera* camera = Camera::main(engine);
    glm::vec3 eye = camera != nullptr ? camera->gameObject().position() : glm::vec3(0.0f, 0.0f, -10.0f);
    glm::vec3 forward = camera != nullptr ? camera->gameObject().rotation() * glm::vec3(0.0f, 0.0f, 1.0f)
                                          : glm::vec3(0.0f, 0.0f, 1.0f);
    GameObject* best = nullptr;
    float bestDepth = 0.0f;
    unsigned long long bestSerial = 0;
    engine.forEachObject(
        [&](GameObject& object) {
            // An object on a layer the camera does not draw cannot be touched.
            if (camera != nullptr && !camera->draws(object.layer())) {
                return;
            }
            for (auto& component : object.components()) {
                auto* area = dynamic_cast<TouchArea*>(component.get());
                if (area == nullptr || area->isDestroyed() || !area->isActiveAndEnabled() ||
                    !area->contains(worldPoint)) {
                    continue;
                }
                float depth = glm::dot(object.position() - eye, forward);
                // Depth comes from the object's position, not the area's centre, so areas on one
                // object tie and the serial decides.
                if (best == nullptr || depth < bestDepth ||
                    (depth == bestDepth && area->serial() > bestSerial)) {
                    best = &object;
                    bestDepth = depth;
                    bestSerial = area->serial();
                }
            }
        },
        false);
    return best;
}

} // namespace eng
