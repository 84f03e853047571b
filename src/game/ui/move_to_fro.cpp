/*
 * Hands the object to one ping-pong tween; DistanceToCover is read only then, so later changes
 * have no effect.
 */
#include "game/ui/move_to_fro.h"

#include "engine/tween/tweens.h"

namespace game {

void MoveToFro::onStart()
{
    eng::Tweens::of(engine()).moveBy(gameObject(), {DistanceToCover.x, DistanceToCover.y, 0.0f},
                                     {.ease = eng::EaseType::InOutExpo, .loop = eng::LoopType::PingPong});
}

} // namespace game
