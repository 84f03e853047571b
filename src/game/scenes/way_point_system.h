#pragma once

#include "engine/core/engine.h"

#include <vector>

namespace game {

// A small mover: on its first frame it steps Movement towards WayPoints[4] in the x-y plane, at most
// one world unit every 0.01 s, until it is there.
class WayPointSystem : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> WayPoints; // only entry 4 is the target
    eng::Handle<eng::GameObject> Movement;

    eng::Sequence TransformPlayer();

protected:
    void onStart() override;
};

} // namespace game
