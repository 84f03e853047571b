#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger, in screen pixels of the logical 1080x1920 screen (origin top-left, y down).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};

// Touches and the back key. The window's event pump and the automation harness feed raw pointer
// events between frames; sampleInput turns them into this frame's touches. The mouse is touch 0.
// A frame sees at most one press or release: a press is sampled where it went down (moves queued
// after it count in the next frame), so a tap fed between two frames gives a Began frame, then an
// Ended one. A second press while held is a move. A back key release is seen in the next frame
// whatever the pointer does.
class Input : public Subsystem {
public:
    static Input& of(Engine& engine);

    // Feeding, between frames.
    void pointerDown(glm::vec2 position);
    void pointerMove(glm::vec2 position);
    void pointerUp(glm::vec2 position);
    void backKeyReleased();
    // A further finger in the next sampled frame, after the pointer's touch (a multi-touch device's
    // backend feeds its other fingers this way; tests do too). Only that one frame sees it.
    void addFinger(Touch touch);
    // A second finger held still (multi-touch for tests and scripts): from the next frame on it is
    // touch 1 of every frame, Began in its first frame, until it is lifted.
    void secondFingerDown(glm::vec2 position);
    void secondFingerUp();

    // Reading, during a frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // True in the frame after the back key (Escape) was released.
    bool backKeyUp() const { return backThisFrame_; }
    bool pointerHeld() const { return held_; }
    glm::vec2 pointerPosition() const { return position_; }

    void sampleInput() override;

    // Something drawn over the whole game (a full-screen ad) sees each frame's touches first and may
    // take them (and the back key) by returning true; the game then sees none that frame.
    using Filter = std::function<bool(const std::vector<Touch>& touches)>;
    void addFilter(Filter filter) { filters_.push_back(std::move(filter)); }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Back } kind;
        glm::vec2 position;
    };
    std::deque<Event> events_;
    std::vector<Filter> filters_;
    std::vector<Touch> extraFingers_;
    std::vector<Touch> touches_;
    bool held_ = false;
    bool backThisFrame_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 lastSampled_{0.0f};
    enum class SecondFinger { Up, Pressed, Held } secondFinger_ = SecondFinger::Up;
    glm::vec2 secondPosition_{0.0f};
};

} // namespace eng
