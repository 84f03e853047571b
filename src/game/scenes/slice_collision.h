#pragma once

#include "engine/core/engine.h"

namespace game {

// On a slice: when it lands on a collider tagged "Sauce" (a slice or sauce layer already on the
// stack), the restaurant's splash plays at x 0 and the height of the first contact.
class SliceCollision : public eng::Component {
public:
    void onCollisionEnter(const eng::Collision& collision) override;
};

} // namespace game
