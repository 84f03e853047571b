/*
 * Turns the sampled input of each frame into lines of a play script. Game time gathers in a
 * pending wait, which goes out as a `frames N` line just before the next command; after a command
 * the pending time starts below zero by the frames that command takes on replay. A press is held
 * back until movement or release shows whether it is a drag or a tap. Where a touch starts on an
 * object that can be found again by its path, the path is written instead of coordinates.
 */
#include "harness/recorder.h"

#include "engine/input/input.h"
#include "engine/input/object_touches.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/tap_point.h"
#include "engine/ui/ui_system.h"

#include <cmath>
#include <cstdio>

namespace harness {

namespace {

// A press that moves less than this is a tap.
constexpr float tapSlop = 12.0f;

// Points are written as whole pixels: 412.6 becomes 413.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// Decides where targetAt stops climbing: a hit on a plain label inside a button must be recorded
// as the button.
bool takesTouches(eng::GameObject& object)
{
    return object.get<eng::Button>() != nullptr || object.get<eng::Slider>() != nullptr ||
           object.get<eng::TouchButton>() != nullptr || object.get<eng::TouchArea>() != nullptr ||
           object.get<eng::Collider2D>() != nullptr;
}

// Quotes keep a name with spaces together as one word of the script.
std::string wordFor(const std::string& text)
{
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

} // namespace

SessionRecorder::SessionRecorder(eng::Engine& engine, const std::filesystem::path& file, std::uint32_t seed)
    : engine_(engine), out_(file, std::ios::trunc)
{
    emit("# Recorded in the window; replays headless with: tovisna --headless --fresh --script FILE");
    // The seed and settings must stand before `start`, so that the replay launches scene 0 with
    // them already in place.
    emit("seed " + std::to_string(seed));
    for (const auto& [key, value] : engine.settings().all()) {
        emit("setting " + wordFor(key) + " " + std::to_string(value));
    }
    emit("start");
}

SessionRecorder::~SessionRecorder()
{
    flushWait();
}

void SessionRecorder::emit(const std::string& line)
{
    out_ << line << "\n";
    out_.flush();
}

void SessionRecorder::flushWait()
{
    // Rounds to the nearest whole 60 Hz frame: 0.51 s is 30.6 frames and gives `frames 31`. A
    // pending time at or below zero writes nothing.
    int frames = static_cast<int>(std::lround(pendingTime_ * 60.0));
    if (frames > 0) {
        emit("frames " + std::to_string(frames));
    }
    // Clears the rounding remainder and any time still owed, so the next wait counts from this
    // event alone.
    pendingTime_ = 0.0;
}

std::optional<std::string> SessionRecorder::targetAt(glm::vec2 point)
{
    // The UI is asked first, and objects in the scene only when no touchable UI object or ancestor
    // is found.
    eng::GameObject* hit = eng::UiSystem::of(engine_).hitTest(point);
    while (hit != nullptr && !takesTouches(*hit)) {
        hit = hit->parent();
    }
    if (hit == nullptr) {
        if (auto* touches = engine_.subsystem<eng::ObjectTouches>()) {
            hit = touches->pick(point);
        }
    }
    if (hit == nullptr) {
        return std::nullopt;
    }
    // Only a path that names this very object, and whose tap lands on it, replays the same tap.
    std::string path = hit->path();
    std::string why;
    if (engine_.find(path) != hit || !eng::tapPoint(engine_, *hit, why)) {
        return std::nullopt;
    }
    return path;
}

void SessionRecorder::sampleInput()
{
    // The time of the frame before this one has passed when this frame's input is seen.
    pendingTime_ += engine_.deltaTime();
    auto& input = eng::Input::of(engine_);
    for (const auto& touch : input.touches()) {
        // The script commands drive a single finger, so the others are left out of the recording.
        if (touch.fingerId != 0) {
            continue;
        }
        glm::vec2 at = touch.position;
        switch (touch.phase) {
        case eng::TouchPhase::Began:
            pressed_ = true;
            dragging_ = false;
            pressedAt_ = at;
            // Written only once it is clear whether this is a tap or a drag.
            break;
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            // A move whose press was not seen here has no start point to record from.
            if (!pressed_) {
                break;
            }
            // Measured from the press, not from the last frame: 8 right and 8 down is 11.3 pixels
            // and still a tap, 10 right and 8 down is 12.8 and a drag. Once set, the drag lasts
            // until release, even if the finger comes back.
            if (!dragging_ && glm::distance(at, pressedAt_) > tapSlop) {
                dragging_ = true;
                flushWait();
                auto target = targetAt(pressedAt_);
                emit(target ? "touch down " + wordFor(*target)
                            : "touch down " + number(pressedAt_.x) + " " + number(pressedAt_.y));
                lastWritten_ = pressedAt_;
                pendingTime_ = -1.0 / 60.0; // each touch command takes a frame of its own
            }
            // Also runs in the frame that wrote the `touch down`, bringing the finger from the
            // press point to where it is now. A finger at rest writes nothing and only adds to the
            // wait.
            if (dragging_ && at != lastWritten_) {
                flushWait();
                emit("touch move " + number(at.x) + " " + number(at.y));
                lastWritten_ = at;
                pendingTime_ = -1.0 / 60.0;
            }
            break;
        case eng::TouchPhase::Ended:
            if (!pressed_) {
                break;
            }
            // For a tap, this wait includes the time the finger was held down.
            flushWait();
            if (dragging_) {
                emit("touch up " + number(at.x) + " " + number(at.y));
                pendingTime_ = -1.0 / 60.0;
            } else if (auto target = targetAt(pressedAt_)) {
                // `tap` takes two frames of its own.
                emit("tap " + wordFor(*target));
                // If the next event comes ten frames of 1/60 s later, the pending time is 8/60 s,
                // so `frames 8` is written and the replay stays in step.
                pendingTime_ = -2.0 / 60.0;
            } else {
                emit("touch down " + number(pressedAt_.x) + " " + number(pressedAt_.y));
                emit("touch up " + number(at.x) + " " + number(at.y));
                pendingTime_ = -2.0 / 60.0;
            }
            pressed_ = false;
            dragging_ = false;
            break;
        }
    }
    if (input.backKeyUp()) {
        flushWait();
        emit("back");
        pendingTime_ = -1.0 / 60.0;
    }
}

} // namespace harness
