/*
 * Moves a content rect behind a viewport by drag, by inertia or spring after release, or by
 * normalized position. bounds() measures both rects in canvas units, and distances are divided by
 * the parent's scale before moveContent writes them to anchoredPosition. beginDrag must come
 * first, since drag does nothing without it. settle samples the velocity during a drag and spends
 * it once endDrag has cleared the flag.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Critically damped spring step: eases towards the target and carries its speed between calls
// through `speed`.
float smoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime)
{
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target from either side. Going from 0 to 10, an output of
    // 10.4 becomes 10 and the speed is dropped, so the spring does not oscillate.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

// How far an elastic view lets the content go when the finger pulls it `overStretch` past its end.
float rubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result keeps the sign of the pull and approaches viewSize without reaching it. A pull of
    // 200 on a view of 1000 gives (1 - 1 / 1.11) * 1000, about 99.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

} // namespace

// Fills the three outputs for the other methods; on false they must not be used.
bool ScrollRect::bounds(Bounds& view, Bounds& contentBounds, glm::vec2& contentScale)
{
    RectTransform* target = content.get();
    if (target == nullptr) {
        return false;
    }
    UiSystem& ui = UiSystem::of(engine());
    GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    auto viewElement = ui.element(viewObject);
    auto contentElement = ui.element(target->gameObject());
    if (!viewElement || !contentElement) {
        return false;
    }
    view = {viewElement->canvasMin(), viewElement->canvasMax()};
    contentBounds = {contentElement->canvasMin(), contentElement->canvasMax()};
    contentScale = {1.0f, 1.0f};
    // anchoredPosition is expressed in the parent's units, so the parent's scale converts it, not
    // the content's own.
    if (GameObject* parent = target->gameObject().parent()) {
        if (auto parentElement = ui.element(*parent)) {
            contentScale = parentElement->canvasScale();
        }
    }
    glm::vec2 size = contentBounds.size();
    glm::vec2 centre = (contentBounds.min + contentBounds.max) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view is treated as being as large as the view, grown about its
        // pivot. With a view of 1000, content of 600 and pivot 1, the centre drops by 200 and the
        // top edge stays where it was.
        float excess = view.size()[axis] - size[axis];
        if (excess > 0.0f) {
            centre[axis] -= excess * (target->pivot[axis] - 0.5f);
            size[axis] = view.size()[axis];
        }
    }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
    return true;
}

// Returns the correction that makes the content cover the view again after moving by `delta`; zero
// when no gap opens. For a view of 0 to 1000 and content of -500 to 1000, a delta of 700 puts the
// low edge at 200, so the offset is -200.
glm::vec2 ScrollRect::offsetFor(const Bounds& view, const Bounds& contentBounds, glm::vec2 delta) const
{
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    bool scrolls[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) {
            continue;
        }
        float low = contentBounds.min[axis] + delta[axis];
        float high = contentBounds.max[axis] + delta[axis];
        float minOffset = view.min[axis] - low;
        float maxOffset = view.max[axis] - high;
        // The tolerance keeps rounding errors from counting as a gap. bounds() makes the content
        // at least as large as the view, so real gaps cannot open at both ends.
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

float ScrollRect::normalizedOn(int axis)
{
    Bounds view, contentBounds;
    glm::vec2 scale;
    if (!bounds(view, contentBounds, scale)) {
        // Without a layout to measure, the last value set is the best answer.
        return setValid_[axis] ? setValue_[axis] : 0.0f;
    }
    float hidden = contentBounds.size()[axis] - view.size()[axis];
    // Read back what was set while nothing moved the content since, so the value is exact.
    if (setValid_[axis] && content->anchoredPosition[axis] == setContentAt_[axis] &&
        hidden == setHidden_[axis]) {
        return setValue_[axis];
    }
    // Once the content has moved, later reads measure it until the next set.
    setValid_[axis] = false;
    if (hidden <= 0.0f) {
        return view.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
    }
    // 0 means the low edges meet, 1 the high edges. With the view's low edge at 0, the content's
    // at -250 and 500 hidden, the result is 0.5.
    return (view.min[axis] - contentBounds.min[axis]) / hidden;
}

void ScrollRect::setNormalizedOn(int axis, float position)
{
    Bounds view, contentBounds;
    glm::vec2 scale;
    if (!bounds(view, contentBounds, scale)) {
        return;
    }
    RectTransform& target = content.require();
    float hidden = contentBounds.size()[axis] - view.size()[axis];
    float wantedMin = view.min[axis] - position * hidden;
    float delta = wantedMin - contentBounds.min[axis];
    if (std::abs(delta) > 0.001f && scale[axis] != 0.0f) {
        glm::vec2 moved = target.anchoredPosition;
        moved[axis] += delta / scale[axis];
        moveContent(moved);
        // Otherwise leftover inertia would carry the content away from the place just set.
        velocity_[axis] = 0.0f;
    }
    // Recorded after the move, because normalizedOn trusts the value only while position and
    // hidden length still match.
    setValid_[axis] = true;
    setValue_[axis] = position;
    setContentAt_[axis] = target.anchoredPosition[axis];
    setHidden_[axis] = hidden;
}

glm::vec2 ScrollRect::normalizedPosition()
{
    return {normalizedOn(0), normalizedOn(1)};
}

void ScrollRect::setNormalizedPosition(glm::vec2 position)
{
    setNormalizedOn(0, position.x);
    setNormalizedOn(1, position.y);
}

void ScrollRect::setHorizontalNormalizedPosition(float position)
{
    setNormalizedOn(0, position);
}

void ScrollRect::setVerticalNormalizedPosition(float position)
{
    setNormalizedOn(1, position);
}

// Drags, settling and the normalized setters all write through here, so a disabled axis holds
// still for each of them.
void ScrollRect::moveContent(glm::vec2 anchoredPosition)
{
    RectTransform& target = content.require();
    if (!horizontal) {
        anchoredPosition.x = target.anchoredPosition.x;
    }
    if (!vertical) {
        anchoredPosition.y = target.anchoredPosition.y;
    }
    target.anchoredPosition = anchoredPosition;
}

void ScrollRect::beginDrag(glm::vec2 screen)
{
    RectTransform* target = content.get();
    if (target == nullptr) {
        return;
    }
    dragging_ = true;
    pointerStart_ = screen;
    // Drags are computed from this start, not step by step, so the elastic resistance does not
    // pile up over moves.
    contentStart_ = target->anchoredPosition;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::drag(glm::vec2 screen)
{
    RectTransform* target = content.get();
    Bounds view, contentBounds;
    glm::vec2 scale;
    if (!dragging_ || target == nullptr || !bounds(view, contentBounds, scale)) {
        return;
    }
    // Screen y grows downwards, canvas y upwards.
    glm::vec2 moved = screen - pointerStart_;
    glm::vec2 pointerDelta(moved.x, -moved.y);
    glm::vec2 wanted = contentStart_;
    for (int axis = 0; axis < 2; ++axis) {
        if (scale[axis] != 0.0f) {
            wanted[axis] += pointerDelta[axis] / scale[axis];
        }
    }
    glm::vec2 current = target->anchoredPosition;
    // Measured from the current position, because the bounds describe the content where it is now.
    glm::vec2 deltaCanvas = (wanted - current) * scale;
    glm::vec2 offset = offsetFor(view, contentBounds, deltaCanvas);
    if (movementType == MovementType::Clamped) {
        wanted += offset / glm::max(scale, glm::vec2(1e-6f));
    } else if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f && scale[axis] != 0.0f) {
                // Replaces the full overshoot with the damped one: 200 past the end of a 1000 view
                // shows as about 99.
                wanted[axis] -= (rubberDelta(offset[axis], view.size()[axis]) - offset[axis]) / scale[axis];
            }
        }
    }
    moveContent(wanted);
}

void ScrollRect::endDrag()
{
    // The velocity is kept for settle to continue with.
    dragging_ = false;
}

void ScrollRect::settle(float deltaTime)
{
    RectTransform* target = content.get();
    Bounds view, contentBounds;
    glm::vec2 scale;
    if (target == nullptr || !bounds(view, contentBounds, scale)) {
        return;
    }
    glm::vec2 position = target->anchoredPosition;
    glm::vec2 safeScale = glm::max(scale, glm::vec2(1e-6f));
    if (!dragging_ && deltaTime > 0.0f) {
        glm::vec2 offset = offsetFor(view, contentBounds, glm::vec2(0.0f));
        // Content at rest inside its limits is left alone.
        if (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) {
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    // Velocity is stored in canvas units per second, while smoothDamp works in the
                    // parent's units, hence the conversion both ways.
                    float speed = velocity_[axis] / safeScale[axis];
                    float start = position[axis];
                    position[axis] = smoothDamp(start, start + offset[axis] / safeScale[axis], speed,
                                                elasticity, deltaTime);
                    velocity_[axis] = speed * safeScale[axis];
                } else if (inertia) {
                    // The power makes the decay independent of frame rate: with a rate of 0.1, a
                    // speed of 500 falls to 50 after one second, however many steps it takes.
                    velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                    // Exponential decay alone would creep on, so slow motion is cut to a stop.
                    if (std::abs(velocity_[axis]) < 1.0f) {
                        velocity_[axis] = 0.0f;
                    }
                    position[axis] += velocity_[axis] * deltaTime / safeScale[axis];
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Tests the proposed position, not the current one, so a fast coast stops at the
                // edge within this step.
                glm::vec2 pulled =
                    offsetFor(view, contentBounds, (position - target->anchoredPosition) * scale);
                for (int axis = 0; axis < 2; ++axis) {
                    if (pulled[axis] != 0.0f) {
                        velocity_[axis] = 0.0f;
                    }
                }
                position += pulled / safeScale;
            }
            if (position != target->anchoredPosition) {
                moveContent(position);
            }
        }
    }
    glm::vec2 now = target->anchoredPosition;
    if (dragging_ && inertia && hasPrevious_ && deltaTime > 0.0f) {
        glm::vec2 measured = (now - previousPosition_) * scale / deltaTime;
        // Blending evens out jerky finger movement: a step of 0.02 s takes 20% of the new
        // measurement. The cap at 1 prevents overshooting it on long frames.
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, deltaTime * 10.0f));
    }
    // Updated outside drags too, so a new drag's first sample does not span an older position.
    previousPosition_ = now;
    hasPrevious_ = true;
}

void ScrollRect::describe(nlohmann::json& fields) const
{
    // Reading the position lays the view out (it writes the elements' transforms).
    auto& self = const_cast<ScrollRect&>(*this);
    glm::vec2 position = self.content ? self.normalizedPosition() : glm::vec2(0.0f);
    fields["normalizedPosition"] = {position.x, position.y};
}

} // namespace eng
