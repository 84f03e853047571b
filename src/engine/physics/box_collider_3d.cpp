/*
 * Casts rays against box colliders, either from a world-space origin and direction or from a point
 * on the screen. A screen point becomes a ray through the main camera, and that ray goes through
 * the same scene search as any other. The search visits the objects, filters them by layer and
 * asks each live box for its entry distance, keeping the smallest. Nothing is cached between
 * calls, so each cast reads the transforms as they are then.
 */
#include "engine/physics/box_collider_3d.h"

#include "engine/render/camera.h"

#include <cmath>

namespace eng {

std::optional<float> BoxCollider3D::intersect(glm::vec3 origin, glm::vec3 unitDirection,
                                              float maxDistance) const
{
    glm::mat4 world = gameObject().worldMatrix();
    // A scale of zero on some axis flattens the box and leaves the matrix without an inverse, so
    // such a box is never hit.
    if (std::abs(glm::determinant(glm::mat3(world))) < 1e-12f) {
        return std::nullopt;
    }
    // In the box's own space the box is axis-aligned; the ray parameter stays the world distance
    // because origin and direction go through the same affine map.
    glm::mat4 toLocal = glm::inverse(world);
    glm::vec3 localOrigin = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    // Not normalised again: at scale 2 the local direction has length 0.5, which is what keeps the
    // ray parameter in world units.
    glm::vec3 localDirection = glm::vec3(toLocal * glm::vec4(unitDirection, 0.0f));
    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 low = center - half;
    glm::vec3 high = center + half;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    // Slab test: the ray is inside the box while it is between both planes of every axis. From z =
    // -5 along +z, a box of size 2 at the origin gives 4 and 6, so enter is 4.
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit.
        if (std::abs(localDirection[axis]) < 1e-12f) {
            if (localOrigin[axis] < low[axis] || localOrigin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float a = (low[axis] - localOrigin[axis]) / localDirection[axis];
        float b = (high[axis] - localOrigin[axis]) / localDirection[axis];
        // A negative direction component meets the high plane first, hence the min and max.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    // A negative enter means the ray starts inside the box or the box lies behind it.
    if (enter > leave || enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    return enter;
}

std::optional<RaycastHit> raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask)
{
    if (glm::length(direction) <= 0.0f) {
        return std::nullopt;
    }
    // Unit length makes the distances world units, whatever length the caller passed.
    glm::vec3 unit = glm::normalize(direction);
    std::optional<RaycastHit> nearest;
    engine.forEachObject(
        [&](GameObject& object) {
            if ((layerMask & layerBit(object.layer())) == 0) {
                return;
            }
            for (auto& component : object.components()) {
                auto* box = dynamic_cast<BoxCollider3D*>(component.get());
                if (box == nullptr || !box->isActiveAndEnabled() || box->isDestroyed()) {
                    continue;
                }
                // The best distance so far becomes the limit for later boxes; on an exact tie the
                // box visited first stays.
                float limit = nearest ? nearest->distance : maxDistance;
                if (auto distance = box->intersect(origin, unit, limit);
                    distance && (!nearest || *distance < nearest->distance)) {
                    nearest = RaycastHit{&object, origin + unit * *distance, *distance};
                }
            }
        },
        false);
    return nearest;
}

std::optional<Ray> screenRay(Engine& engine, glm::vec2 screenPoint)
{
    Camera* camera = Camera::main(engine);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const GameObject& eye = camera->gameObject();
    // Pixels from the screen's centre to world units: at 100 pixels per unit, 200 right and 100
    // down becomes (2, 1), and y is negated below because screen y runs down.
    glm::vec2 fromCentre = (screenPoint - Camera::screenSize * 0.5f) / camera->pixelsPerUnit();
    glm::quat rotation = eye.rotation();
    Ray ray;
    ray.origin = eye.position() + rotation * glm::vec3(fromCentre.x, -fromCentre.y, 0.0f);
    ray.direction = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return ray;
}

std::optional<RaycastHit> raycastFromScreen(Engine& engine, glm::vec2 screenPoint, float maxDistance,
                                            std::uint32_t layerMask)
{
    // No main camera gives the same empty result as a ray that hits nothing.
    auto ray = screenRay(engine, screenPoint);
    if (!ray) {
        return std::nullopt;
    }
    return raycast(engine, ray->origin, ray->direction, maxDistance, layerMask);
}

} // namespace eng
