#pragma once

#include "engine/core/component.h"
#include "engine/render/painter.h"

#include <glm/glm.hpp>
#include <optional>

namespace eng {

// Where a UI element sits inside its parent's rect, in canvas pixels with y up (the usual anchor
// layout): the anchors are fractions of the parent's rect ((0,0) its lower-left corner, (1,1) its
// upper-right); the rect is as large as the space between the anchors plus `sizeDelta`; its pivot
// (a fraction of its own rect) sits `anchoredPosition` away from the anchor point given by the
// pivot between the anchors. The canvas object itself is always the whole 1080x1920 screen.
//
// The object's transform follows the layout: the UI system writes the local position (canvas pixels
// from the parent's pivot) so that GameObject::position() reads the element's world position, and a
// move made on the transform (a tween, an animator, setPosition) is taken into `anchoredPosition`.
// Local scale and rotation scale and turn the rect about its pivot, children included.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Anchors, pivot and size in one call: a fixed-size rect at `position` from the anchor point.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint = {0.5f, 0.5f});
    // Anchors at the parent's corners: the rect fills the parent, inset by `sizeDelta` (negative shrinks).
    void stretch(glm::vec2 insetDelta = {0.0f, 0.0f});

    // The rect on the logical screen (origin top-left, y down); null outside a canvas.
    std::optional<ScreenRect> screenRect();
    // The rect's centre mapped through the main camera to the world (z 0), for world objects that
    // move to a UI element; null outside a canvas or without a camera.
    std::optional<glm::vec3> worldPosition();
    // Moves the element so that its rect's centre lies on `world` as the main camera sees it.
    void setWorldPosition(glm::vec3 world);

    void describe(nlohmann::json& fields) const override;

protected:
    // An element shown for the first time takes its laid-out place at once, so motions that start
    // when it is enabled (a bob, a pulse) take their rest pose from where it really is.
    void onEnable() override;

private:
    friend class UiSystem;
    // Takes a move made on the transform since the last layout into anchoredPosition, then writes the
    // position the layout gives (`anchorPoint` + anchoredPosition) into the transform.
    void syncTransform(glm::vec2 anchorPoint);

    bool written_ = false;
    glm::vec2 lastWritten_{0.0f};
};

// The object's RectTransform, added when it has none.
RectTransform& rectOf(GameObject& object);

} // namespace eng
