/*
 * Starts one looping tween at creation, so MinScale must be set by then; later changes do not
 * reach it.
 */
#include "game/ui/scale_ping_pong.h"

#include "engine/tween/tweens.h"

namespace game {

void ScalePingPong::onCreate()
{
    float delay = engine().random().range(0.4f, 0.6f);
    eng::Tweens::of(engine()).scaleTo(
        gameObject(), {MinScale, MinScale},
        {.delay = delay, .ease = eng::EaseType::InOutBack, .loop = eng::LoopType::PingPong});
}

} // namespace game
