/*
 * Decides which hair styles can be combed, and logs the unusable ones when the rig is created.
 */
#include "game/character/item_sets.h"

#include "engine/core/engine.h"

namespace game {

bool AnimationSetController::canBeCombed(int style) const
{
    // The order matters: a negative style is refused before the cast would turn it into a huge
    // index, and an empty entry before its frames are read.
    return style >= 0 && static_cast<std::size_t>(style) < AnimationSet.size() &&
           AnimationSet[static_cast<std::size_t>(style)] &&
           AnimationSet[static_cast<std::size_t>(style)]->SpriteSet.size() == framesToComb;
}

void AnimationSetController::onCreate()
{
    for (std::size_t i = 0; i < AnimationSet.size(); ++i) {
        // An empty entry counts as zero frames. Refused styles stay in the list, so the other
        // indexes do not shift.
        std::size_t frames = AnimationSet[i] ? AnimationSet[i]->SpriteSet.size() : 0;
        if (frames != framesToComb) {
            engine().log().error("Hair style " + std::to_string(i + 1) + " has " + std::to_string(frames) +
                                 " frames, not " + std::to_string(framesToComb) + ": it is refused");
        }
    }
}

} // namespace game
