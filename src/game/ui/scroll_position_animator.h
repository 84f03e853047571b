#pragma once

#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"

#include <cstdint>

namespace game {

// Components that move the normalized position of the scroll view on their own object: a glide to one
// end when the list is shown, or a pin at an end. Every position they test is the one read back from
// the scroll view. Deactivating the object stops a glide; the next enable starts it over.

// The configurable glide: from one end towards the other by 0.01 every Speed seconds, after startDelay,
// until the position reads exactly the target.
class NormalizedPosition : public eng::Component {
public:
    enum class State : std::int32_t { up = 0, down = 1, left = 2, right = 3 };

    float Speed = 0.1f;
    float startDelay = 0.2f;
    float Target = 0.0f;
    State MoveState = State::up;

    eng::Sequence PositionNormalized(float step);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    eng::Handle<eng::ScrollRect> scroll_;
};

// Glides a list from its bottom to its top.
class NormalizePosition : public eng::Component {
public:
    eng::Sequence VerticalNormalizePositionDown();
    eng::Sequence VerticalNormalizePositionUp();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    eng::Handle<eng::ScrollRect> scroll_;
};

// Glides a list from its right end to its left end.
class HorizontalNormalized : public eng::Component {
public:
    eng::Sequence VerticalNormalizePositionUp();

protected:
    void onEnable() override;

private:
    eng::Handle<eng::ScrollRect> scroll_;
};

// Glides a list from its left end to its right end.
class HorizontalNormalizedRight : public eng::Component {
public:
    eng::Sequence VerticalNormalizePositionDown();

protected:
    void onEnable() override;

private:
    eng::Handle<eng::ScrollRect> scroll_;
};

// Holds a list at its right end while active.
class normalize : public eng::Component {
protected:
    void onCreate() override;
    void onUpdate() override;

private:
    eng::Handle<eng::ScrollRect> scroll_;
};

} // namespace game
