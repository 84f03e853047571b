/*
 * Maps pixels of the logical screen to world units and back, finds the main camera, and fits the
 * logical screen into an output. Both mappings share one scale and negate y, because screen y runs
 * down while world y runs up.
 */
#include "engine/render/camera.h"

#include <algorithm>

namespace eng {

Camera* Camera::main(Engine& engine)
{
    for (GameObject* object : engine.findWithTag("MainCamera")) {
        if (auto* camera = object->get<Camera>(); camera != nullptr && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return engine.findObjectOfType<Camera>();
}

float Camera::pixelsPerUnit() const
{
    // At the default size of 5 this is 1920 / 10 = 192; orthographicSize is the divisor and must
    // not be zero.
    return screenSize.y / (2.0f * orthographicSize);
}

glm::vec3 Camera::screenToWorld(glm::vec2 screen) const
{
    glm::vec2 fromCentre = (screen - screenSize * 0.5f) / pixelsPerUnit();
    glm::vec3 local(fromCentre.x, -fromCentre.y, 0.0f);
    glm::vec3 world = gameObject().rotation() * local + gameObject().position();
    world.z = 0.0f;
    return world;
}

glm::vec2 Camera::worldToScreen(glm::vec3 world) const
{
    glm::vec3 local = glm::inverse(gameObject().rotation()) * (world - gameObject().position());
    return screenSize * 0.5f + glm::vec2(local.x, -local.y) * pixelsPerUnit();
}

Letterbox Letterbox::fit(glm::vec2 output, glm::vec2 logical)
{
    Letterbox box;
    // Written as negated comparisons so that NaN is caught too; the default box comes back.
    if (!(output.x > 0.0f) || !(output.y > 0.0f) || !(logical.x > 0.0f) || !(logical.y > 0.0f)) {
        return box;
    }
    // A 1920x1080 output gives min(1.78, 0.5625) = 0.5625, a picture 607.5 wide and origin x 656.
    box.scale = std::min(output.x / logical.x, output.y / logical.y);
    box.size = logical * box.scale;
    // Whole output pixels, so the bars and the picture meet on a pixel edge.
    box.origin = glm::floor((output - box.size) * 0.5f);
    return box;
}

} // namespace eng
