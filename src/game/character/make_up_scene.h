#pragma once

#include "engine/core/engine.h"

namespace eng {
class Button;
}

namespace game {

// The makeup scene: places the character and makes the back button finish the scene (back to the map
// half a second later, the counter up to 2).
class MakeUpScene : public eng::Component {
public:
    eng::Handle<eng::Button> Back;
    eng::Handle<eng::GameObject> Parent; // where the character stands

protected:
    void onStart() override;
};

} // namespace game
