/*
 * Finds the screen point where an object can be tapped, or the reason why it cannot. Objects at or
 * below a canvas go through the UiSystem's visible rect and hit test, others through the main
 * camera and ObjectTouches. Both ways end in the same question: whether what takes the touch at
 * that point is related to the object by parentage.
 */
#include "engine/ui/tap_point.h"

#include "engine/core/engine.h"
#include "engine/input/object_touches.h"
#include "engine/input/touch_target.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// An object counts as within itself, and a null `inner` is within nothing.
bool within(const GameObject* inner, const GameObject& outer)
{
    for (const GameObject* at = inner; at != nullptr; at = at->parent()) {
        if (at == &outer) {
            return true;
        }
    }
    return false;
}
} // namespace

std::optional<glm::vec2> tapPoint(Engine& engine, GameObject& object, std::string& why)
{
    if (!object.activeInHierarchy()) {
        why = "is hidden (inactive)";
        return std::nullopt;
    }
    if (UiSystem::canvasOf(object) != nullptr) {
        UiSystem& ui = UiSystem::of(engine);
        auto shown = ui.visibleRect(object);
        if (!shown) {
            why = "is hidden (disabled canvas, no size, off screen or masked)";
            return std::nullopt;
        }
        glm::vec2 point = shown->center();
        GameObject* top = ui.hitTest(point);
        // Both directions pass: a label hit in place of its button, and a button hit in place of
        // its label. No hit at all passes too.
        if (top != nullptr && !within(top, object) && !within(&object, *top)) {
            why = "is covered by " + top->path();
            return std::nullopt;
        }
        return point;
    }
    Camera* camera = Camera::main(engine);
    if (camera == nullptr) {
        why = "cannot be seen: there is no main camera";
        return std::nullopt;
    }
    auto* area = object.get<TouchArea>();
    glm::vec2 point = camera->worldToScreen(area != nullptr ? area->worldCenter() : object.position());
    if (point.x < 0.0f || point.y < 0.0f || point.x > Camera::screenSize.x ||
        point.y > Camera::screenSize.y) {
        why = "is off screen";
        return std::nullopt;
    }
    auto* touches = engine.subsystem<ObjectTouches>();
    GameObject* picked = touches != nullptr ? touches->pick(point) : nullptr;
    if (picked != nullptr && !within(picked, object) && !within(&object, *picked)) {
        why = "is covered by " + picked->path();
        return std::nullopt;
    }
    return point;
}

} // namespace eng
