/*
 * Drives scroll views by writing their normalized position in small timed steps from sequences.
 * Enabling a component puts the list at its starting end, at once or after a short wait, and
 * starts its glide; normalize instead writes its position every frame. read and write hide the
 * axis, so the same two loops serve vertical and horizontal lists. Each step builds on the value
 * read back, so whatever else moves the list meanwhile shifts the glide too.
 */
#include "game/ui/scroll_position_animator.h"

#include "engine/core/engine.h"
#include "engine/ui/scroll_rect.h"

namespace game {

namespace {

enum class Axis { Horizontal, Vertical };

constexpr double glideWait = 0.01;
// A full pass from 0 to 1 takes about 50 steps, so with glideWait it lasts at least about half a
// second.
constexpr float glideStep = 0.02f;
constexpr float positionStep = 0.01f;

eng::ScrollRect& require(eng::ScrollRect* scroll)
{
    // The handle is empty when the object has no scroll view; failing here gives a clear message
    // instead of a null access.
    if (scroll == nullptr) {
        throw eng::Failure("there is no scroll view on this object");
    }
    return *scroll;
}

float read(eng::ScrollRect& scroll, Axis axis)
{
    return axis == Axis::Vertical ? scroll.verticalNormalizedPosition()
                                  : scroll.horizontalNormalizedPosition();
}

void write(eng::ScrollRect& scroll, Axis axis, float position)
{
    if (axis == Axis::Vertical) {
        scroll.setVerticalNormalizedPosition(position);
    } else {
        scroll.setHorizontalNormalizedPosition(position);
    }
}

// The two loops the fixed glides share: up to the first read-back above 1, or down to the first at or
// below 0, one "Changing" line per step.
eng::Sequence risingGlide(eng::Component& owner, eng::ScrollRect& scroll, Axis axis)
{
    // A reading of exactly 1 still takes one more step. owner and scroll are references held
    // across the waits, so both must outlive the glide.
    while (read(scroll, axis) <= 1.0f) {
        owner.engine().log().debug("Changing");
        co_await eng::wait(glideWait);
        write(scroll, axis, read(scroll, axis) + glideStep);
    }
    co_await eng::endOfFrame();
}

eng::Sequence fallingGlide(eng::Component& owner, eng::ScrollRect& scroll, Axis axis)
{
    // Unlike the rising loop this one stops at its end value: a reading of 0 ends it without a
    // step.
    while (read(scroll, axis) > 0.0f) {
        owner.engine().log().debug("Changing");
        co_await eng::wait(glideWait);
        write(scroll, axis, read(scroll, axis) - glideStep);
    }
    co_await eng::endOfFrame();
}

} // namespace

void NormalizedPosition::onCreate()
{
    scroll_ = gameObject().get<eng::ScrollRect>();
}

void NormalizedPosition::onEnable()
{
    struct Move {
        Axis axis;
        float startAt;
        float step;
    };
    Move move{};
    // Each direction fixes the axis, the end to start from and the sign of the step; up, for
    // example, starts at 0 and adds 0.01. An unknown value returns before the scroll view is
    // touched.
    switch (MoveState) {
    case State::up:
        move = {Axis::Vertical, 0.0f, positionStep};
        break;
    case State::down:
        move = {Axis::Vertical, 1.0f, -positionStep};
        break;
    case State::left:
        move = {Axis::Horizontal, 1.0f, -positionStep};
        break;
    case State::right:
        move = {Axis::Horizontal, 0.0f, positionStep};
        break;
    default:
        engine().log().debug("INVAID INPUTER: ERROR OCCURED");
        return;
    }
    eng::ScrollRect& scroll = require(scroll_.get());
    write(scroll, move.axis, move.startAt);
    // The target is the opposite end, worked out from the position just written and read back: a
    // start at 0 gives 1, a start at 1 gives 0.
    Target = 1.0f - read(scroll, move.axis);
    // The step is fixed here for the whole glide, while the axis is worked out again as it runs.
    start(PositionNormalized(move.step));
}

eng::Sequence NormalizedPosition::PositionNormalized(float step)
{
    co_await eng::wait(startDelay);
    eng::ScrollRect& scroll = require(scroll_.get());
    while (true) {
        // The axis follows MoveState as it is now, not as it was at enable.
        Axis axis = MoveState == State::left || MoveState == State::right ? Axis::Horizontal : Axis::Vertical;
        if (read(scroll, axis) == Target) {
            co_return;
        }
        co_await eng::wait(Speed);
        // MoveState may have changed during the wait, so the axis is chosen again before the
        // write.
        axis = MoveState == State::left || MoveState == State::right ? Axis::Horizontal : Axis::Vertical;
        write(scroll, axis, read(scroll, axis) + step);
    }
}

void NormalizePosition::onCreate()
{
    scroll_ = gameObject().get<eng::ScrollRect>();
}

void NormalizePosition::onEnable()
{
    // Starting at 0 leaves the falling glide that runs first nothing to do when 0 is read back;
    // the visible movement is the rise after it.
    write(require(scroll_.get()), Axis::Vertical, 0.0f);
    start(VerticalNormalizePositionDown());
}

eng::Sequence NormalizePosition::VerticalNormalizePositionUp()
{
    co_await eng::wait(0.2);
    co_await fallingGlide(*this, require(scroll_.get()), Axis::Vertical);
}

eng::Sequence NormalizePosition::VerticalNormalizePositionDown()
{
    // Awaited in full before the rise begins, so the two glides never write against each other.
    co_await VerticalNormalizePositionUp();
    co_await eng::wait(0.2);
    co_await risingGlide(*this, require(scroll_.get()), Axis::Vertical);
}

void HorizontalNormalized::onEnable()
{
    scroll_ = gameObject().get<eng::ScrollRect>();
    // The list jumps to its right end at once, then rests there for 0.2 s before gliding.
    write(require(scroll_.get()), Axis::Horizontal, 1.0f);
    start(VerticalNormalizePositionUp());
}

eng::Sequence HorizontalNormalized::VerticalNormalizePositionUp()
{
    co_await eng::wait(0.2);
    // Despite the method's name the glide runs on the horizontal axis.
    co_await fallingGlide(*this, require(scroll_.get()), Axis::Horizontal);
}

void HorizontalNormalizedRight::onEnable()
{
    scroll_ = gameObject().get<eng::ScrollRect>();
    start(VerticalNormalizePositionDown());
}

eng::Sequence HorizontalNormalizedRight::VerticalNormalizePositionDown()
{
    co_await eng::wait(0.1);
    // The jump to the left end comes after the wait, not on enabling, so the list keeps its old
    // position for the first 0.1 s.
    write(require(scroll_.get()), Axis::Horizontal, 0.0f);
    co_await risingGlide(*this, require(scroll_.get()), Axis::Horizontal);
}

void normalize::onCreate()
{
    scroll_ = gameObject().get<eng::ScrollRect>();
}

void normalize::onUpdate()
{
    // Written anew every frame, so a drag by the player is undone at the next update.
    write(require(scroll_.get()), Axis::Horizontal, 1.0f);
}

} // namespace game
