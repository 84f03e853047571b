/*
 * Starts a single tween without a loop; MinScale is read once, in onStart.
 */
#include "game/ui/scale_to.h"

#include "engine/tween/tweens.h"

namespace game {

void scaleTo::onStart()
{
    eng::Tweens::of(engine()).scaleTo(gameObject(), {MinScale, MinScale},
                                      {.delay = 0.4f, .ease = eng::EaseType::InOutBack});
}

} // namespace game
