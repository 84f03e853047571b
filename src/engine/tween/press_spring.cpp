/*
 * Steps a press scale once per frame: holding shrinks it linearly down to a floor, and letting go
 * eases back from whatever scale was reached, so a short tap springs from part way.
 */
#include "engine/tween/press_spring.h"

#include "engine/tween/ease.h"

#include <algorithm>

namespace eng {

float PressSpring::advance(float deltaTime, bool held)
{
    if (held) {
        // With the default 0.9, 0.03 s of holding takes off 0.1 * 0.03 / 0.06 = 0.05.
        factor_ = std::max(pressedScale, factor_ - (1.0f - pressedScale) * deltaTime / pressTime);
        sinceRelease_ = 0.0f;
    } else if (wasHeld_) {
        releasedFrom_ = factor_;
        sinceRelease_ = 0.0f;
    }
    if (!held && sinceRelease_ < releaseTime) {
        // The clamp makes the last ratio exactly 1, where the ease returns 1.
        sinceRelease_ = std::min(releaseTime, sinceRelease_ + deltaTime);
        factor_ =
            releasedFrom_ + (1.0f - releasedFrom_) * ease(EaseType::OutBack, sinceRelease_ / releaseTime);
    }
    wasHeld_ = held;
    return factor_;
}

} // namespace eng
