#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// The rewarded-video router. What every ad source needs of it is here: the object that receives
// "VideoWatches" when a rewarded video was watched to the end. The router's own operations come with
// the rewarded-video unlocks.
class InilizationRewardedVideo : public eng::Component {
public:
    // Set by a lock overlay each time the player asks to watch; never cleared. Reads empty once that
    // overlay's object is destroyed, so a late reward reaches nobody.
    static inline eng::Handle<eng::GameObject> callBackObject;
    static inline eng::Handle<InilizationRewardedVideo> instance;
};

} // namespace game
