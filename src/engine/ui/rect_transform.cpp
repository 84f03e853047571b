/*
 * Holds an element's anchor layout and keeps it in step with the object's transform. Screen and
 * world queries go to the UI system, while syncTransform reconciles the two positions.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

namespace eng {

void RectTransform::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint)
{
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void RectTransform::stretch(glm::vec2 insetDelta)
{
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    // The pivot is left as it was. A delta of -40 makes the rect 40 smaller than its parent in
    // total, not on each side.
    sizeDelta = insetDelta;
}

std::optional<ScreenRect> RectTransform::screenRect()
{
    return UiSystem::of(engine()).screenRect(gameObject());
}

std::optional<glm::vec3> RectTransform::worldPosition()
{
    return UiSystem::of(engine()).worldPosition(gameObject());
}

void RectTransform::setWorldPosition(glm::vec3 world)
{
    UiSystem::of(engine()).moveTo(gameObject(), world);
}

void RectTransform::syncTransform(glm::vec2 anchorPoint)
{
    GameObject& object = gameObject();
    glm::vec3 local = object.localPosition();
    glm::vec2 current(local.x, local.y);
    // If the last layout wrote x 100 and a tween has since moved it to 120, anchoredPosition gains
    // 20. Before the first write there is nothing to compare with, so the transform's position is
    // simply replaced.
    if (written_ && current != lastWritten_) {
        anchoredPosition += current - lastWritten_;
    }
    glm::vec2 target = anchorPoint + anchoredPosition;
    if (target != current) {
        // Local z is not part of the layout and is kept.
        object.setLocalPosition({target.x, target.y, local.z});
    }
    lastWritten_ = target;
    written_ = true;
}

void RectTransform::describe(nlohmann::json& fields) const
{
    fields["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    fields["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
}

void RectTransform::onEnable()
{
    UiSystem::of(engine()).element(gameObject());
}

RectTransform& rectOf(GameObject& object)
{
    if (auto* rect = object.get<RectTransform>()) {
        return *rect;
    }
    return object.add<RectTransform>();
}

} // namespace eng
