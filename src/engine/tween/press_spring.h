#pragma once

namespace eng {

// The answer to a press, as a scale factor: while held it shrinks towards `pressedScale` (fully in
// pressTime), and once let go it springs back to 1 with a small overshoot (an OutBack ease over
// releaseTime), ending at exactly 1.
struct PressSpring {
    float pressedScale = 0.9f;
    static constexpr float pressTime = 0.06f;
    static constexpr float releaseTime = 0.3f;

    // Advances by one frame; `held` is whether the press lasts in this frame.
    float advance(float deltaTime, bool held);
    float factor() const { return factor_; }
    bool resting() const { return !wasHeld_ && sinceRelease_ >= releaseTime; }

private:
    float factor_ = 1.0f;
    float releasedFrom_ = 1.0f;
    float sinceRelease_ = releaseTime;
    bool wasHeld_ = false;
};

} // namespace eng
