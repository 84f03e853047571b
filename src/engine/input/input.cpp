#include "engine/input/input.h"

#include <utility>

namespace eng {

Input& Input::of(Engine& engine)
{
    return engine.use<Input>();
}

void Input::fingerDown(int fingerId, glm::vec2 position)
{
    fingers_[fingerId].events.push_back({Event::Kind::Down, position});
}

void Input::fingerMove(int fingerId, glm::vec2 position)
{
    fingers_[fingerId].events.push_back({Event::Kind::Move, position});
}

void Input::fingerUp(int fingerId, std::optional<glm::vec2> position)
{
    fingers_[fingerId].events.push_back({Event::Kind::Up, position});
}

const Touch* Input::touchOf(int fingerId) const
{
    for (const Touch& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

void Input::backKeyReleased()
{
    backPending_ = true;
}

const Input::Finger& Input::pointer() const
{
    static const Finger none;
    auto found = fingers_.find(0);
    return found == fingers_.end() ? none : found->second;
}

std::optional<Touch> Input::Finger::sample(int fingerId)
{
    bool began = false;
    bool ended = false;
    // One phase change per frame: a press is sampled where it went down (the moves after it wait for
    // the next frame), and a release ends the frame's sampling, so a tap between two frames still gives
    // a Began frame and then an Ended frame.
    while (!events.empty() && !began && !ended) {
        Event event = events.front();
        events.pop_front();
        switch (event.kind) {
        case Event::Kind::Down:
            position = *event.position;
            if (!held) {
                // A second press without a release in between is only a move of the held touch.
                held = true;
                began = true;
                lastSampled = position;
            }
            break;
        case Event::Kind::Move:
            position = *event.position;
            break;
        case Event::Kind::Up:
            if (held) {
                position = event.position.value_or(position);
                held = false;
                ended = true;
            }
            break;
        }
    }
    std::optional<Touch> touch;
    if (began) {
        touch = Touch{fingerId, TouchPhase::Began, position, {0.0f, 0.0f}};
    } else if (ended) {
        touch = Touch{fingerId, TouchPhase::Ended, position, position - lastSampled};
    } else if (held) {
        glm::vec2 delta = position - lastSampled;
        bool moved = delta.x != 0.0f || delta.y != 0.0f;
        touch = Touch{fingerId, moved ? TouchPhase::Moved : TouchPhase::Stationary, position, delta};
    }
    lastSampled = position;
    return touch;
}

void Input::sampleInput()
{
    touches_.clear();
    // A back key release counts in the next frame whatever the fingers do meanwhile.
    backThisFrame_ = std::exchange(backPending_, false);
    for (auto& [fingerId, finger] : fingers_) {
        if (std::optional<Touch> touch = finger.sample(fingerId)) {
            touches_.push_back(*touch);
        }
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
