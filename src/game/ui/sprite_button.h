#pragma once

#include "engine/core/engine.h"

namespace game {

// A one-tap button in the world: a touch on its collider shows shownObject (hides it while this
// component is disabled) and hides the button itself.
class SpriteButton : public eng::Component {
public:
    eng::Handle<eng::GameObject> shownObject;

    void onTouchDown() override;
};

} // namespace game
