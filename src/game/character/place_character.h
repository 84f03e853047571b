#pragma once

#include "engine/core/engine.h"

namespace game {

// Gives the persistent character the anchor's local scale and world position.
void placeCharacter(const eng::GameObject& anchor);

// A scene's anchor for the persistent character: on its first frame the character takes the anchor's
// local scale and world position, as every salon scene places her.
class PlaceCharacter : public eng::Component {
protected:
    void onStart() override;
};

} // namespace game
