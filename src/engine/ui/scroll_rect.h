#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace eng {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view: dragging on it (on any of its descendants) moves `content` inside `viewport` (its own
// rect when empty) along the axes it scrolls. The normalized position is (0,0) with the content's
// lower-left end in view and (1,1) with its upper-right end in view (a list that starts at the top
// has y 1). Setting it moves the content at once and reads back exactly as set, even past 0 or 1;
// in the late update a clamped view pulls its content back inside its ends at once and an elastic
// one springs back. Released, the content glides on and slows down when inertia is on.
// A disabled scroll view takes no drags and does not move its content by itself.
class ScrollRect : public Component {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f; // seconds an elastic view takes to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second

    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float position);
    void setVerticalNormalizedPosition(float position);

    // Content speed in canvas pixels per second (from a drag, or gliding after it).
    glm::vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool dragging() const { return dragging_; }

    void describe(nlohmann::json& fields) const override;

private:
    friend class UiSystem;
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    // View and content bounds in canvas pixels (y up); the content's is grown to the view's size
    // about its pivot when smaller, so a short list rests against its pivot's side.
    bool bounds(Bounds& view, Bounds& contentBounds, glm::vec2& contentScale);
    // What moves the content back inside the view after it moved by `delta` (canvas pixels).
    glm::vec2 offsetFor(const Bounds& view, const Bounds& contentBounds, glm::vec2 delta) const;
    float normalizedOn(int axis);
    void setNormalizedOn(int axis, float position);
    // Content position in the content's anchoredPosition units.
    void moveContent(glm::vec2 anchoredPosition);

    void beginDrag(glm::vec2 screen);
    void drag(glm::vec2 screen);
    void endDrag();
    void settle(float deltaTime);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
    // The last normalized position set per axis, and the content position it gave.
    bool setValid_[2] = {false, false};
    float setValue_[2] = {0.0f, 0.0f};
    float setContentAt_[2] = {0.0f, 0.0f};
    float setHidden_[2] = {0.0f, 0.0f};
};

} // namespace eng
