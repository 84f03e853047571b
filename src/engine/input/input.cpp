#include "engine/input/input.h"

namespace eng {

Input& Input::of(Engine& engine)
{
    return engine.use<Input>();
}

void Input::pointerDown(glm::vec2 position)
{
    events_.push_back({Event::Kind::Down, position});
}

void Input::pointerMove(glm::vec2 position)
{
    events_.push_back({Event::Kind::Move, position});
}

void Input::pointerUp(glm::vec2 position)
{
    events_.push_back({Event::Kind::Up, position});
}

void Input::backKeyReleased()
{
    events_.push_back({Event::Kind::Back, {}});
}

void Input::addFinger(Touch touch)
{
    extraFingers_.push_back(touch);
}

void Input::secondFingerDown(glm::vec2 position)
{
    secondFinger_ = SecondFinger::Pressed;
    secondPosition_ = position;
}

void Input::secondFingerUp()
{
    secondFinger_ = SecondFinger::Up;
}

void Input::sampleInput()
{
    touches_.clear();
    // A back key release counts in the next frame whatever the pointer does meanwhile.
    backThisFrame_ =
        std::erase_if(events_, [](const Event& event) { return event.kind == Event::Kind::Back; }) > 0;
    bool began = false;
    bool ended = false;
    // One phase change per frame: a press is sampled where it went down (the moves after it wait for
    // the next frame), and a release ends the frame's sampling, so a tap between two frames still gives
    // a Began frame and then an Ended frame.
    while (!events_.empty() && !began && !ended) {
        Event event = events_.front();
        events_.pop_front();
        switch (event.kind) {
        case Event::Kind::Down:
            position_ = event.position;
            if (!held_) {
                // A second press without a release in between is only a move of the held touch.
                held_ = true;
                began = true;
                lastSampled_ = event.position;
            }
            break;
        case Event::Kind::Move:
            position_ = event.position;
            break;
        case Event::Kind::Up:
            if (held_) {
                position_ = event.position;
                held_ = false;
                ended = true;
            }
            break;
        case Event::Kind::Back:
            break;
        }
    }
    if (began) {
        touches_.push_back(Touch{0, TouchPhase::Began, position_, {0.0f, 0.0f}});
    } else if (ended) {
        touches_.push_back(Touch{0, TouchPhase::Ended, position_, position_ - lastSampled_});
    } else if (held_) {
        glm::vec2 delta = position_ - lastSampled_;
        bool moved = delta.x != 0.0f || delta.y != 0.0f;
        touches_.push_back(Touch{0, moved ? TouchPhase::Moved : TouchPhase::Stationary, position_, delta});
    }
    lastSampled_ = position_;
    touches_.insert(touches_.end(), extraFingers_.begin(), extraFingers_.end());
    extraFingers_.clear();
    if (secondFinger_ != SecondFinger::Up) {
        bool first = secondFinger_ == SecondFinger::Pressed;
        touches_.push_back(Touch{1, first ? TouchPhase::Began : TouchPhase::Stationary, secondPosition_, {0.0f, 0.0f}});
        secondFinger_ = SecondFinger::Held;
    }
    for (auto& filter : filters_) {
        if (filter(touches_)) {
            touches_.clear();
            backThisFrame_ = false;
            break;
        }
    }
}

} // namespace eng
