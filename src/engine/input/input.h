#pragma once

#include "engine/core/engine.h"

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger, in screen pixels of the logical 1080x1920 screen (origin top-left, y down).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};

// Touches and the back key. The window's event pump and the automation harness feed raw finger
// events between frames; sampleInput turns them into this frame's touches. The pointer (the mouse,
// or a phone's first finger) is finger 0; further fingers of a multi-touch device, of tests and of
// scripts are fed the same way under their own id and follow it in the touches, by id.
// Per finger, a frame sees at most one press or release: a press is sampled where it went down (moves
// queued after it count in the next frame), so a tap fed between two frames gives a Began frame, then
// an Ended one. A second press while held is a move. A held finger is a touch of every frame (Moved or
// Stationary). A back key release is seen in the next frame whatever the fingers do.
class Input : public Subsystem {
public:
    static Input& of(Engine& engine);

    // Feeding, between frames.
    void pointerDown(glm::vec2 position) { fingerDown(0, position); }
    void pointerMove(glm::vec2 position) { fingerMove(0, position); }
    void pointerUp(glm::vec2 position) { fingerUp(0, position); }
    void fingerDown(int fingerId, glm::vec2 position);
    void fingerMove(int fingerId, glm::vec2 position);
    // Without a position the finger lifts where it last was.
    void fingerUp(int fingerId, std::optional<glm::vec2> position = std::nullopt);
    void backKeyReleased();

    // Reading, during a frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // This frame's touch of one finger (0 is the pointer), or null when that finger has none.
    const Touch* touchOf(int fingerId) const;
    // True in the frame after the back key (Escape) was released.
    bool backKeyUp() const { return backThisFrame_; }
    bool pointerHeld() const { return pointer().held; }
    glm::vec2 pointerPosition() const { return pointer().position; }

    void sampleInput() override;

    // Something drawn over the whole game (a full-screen ad) sees each frame's touches first and may
    // take them (and the back key) by returning true; the game then sees none that frame.
    using Filter = std::function<bool(const std::vector<Touch>& touches)>;
    void addFilter(Filter filter) { filters_.push_back(std::move(filter)); }

private:
    struct Event {
        enum class Kind { Down, Move, Up } kind;
        std::optional<glm::vec2> position;
    };
    // One finger's queued events and sampled state.
    struct Finger {
        std::deque<Event> events;
        bool held = false;
        glm::vec2 position{0.0f};
        glm::vec2 lastSampled{0.0f};

        std::optional<Touch> sample(int fingerId);
    };
    const Finger& pointer() const;

    std::map<int, Finger> fingers_; // by id, so the touches come out in id order
    std::vector<Filter> filters_;
    std::vector<Touch> touches_;
    bool backPending_ = false;
    bool backThisFrame_ = false;
};

} // namespace eng
