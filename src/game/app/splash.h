#pragma once

#include "engine/core/engine.h"

namespace game {

// Scene 0's splash: three seconds on screen, then the main menu.
class Splash : public eng::Component {
public:
    eng::Sequence ShowMenu();

protected:
    void onStart() override;
};

// A loading overlay that covers the screen while a scene settles, then removes itself.
class Loading_Deactivate : public eng::Component {
public:
    eng::Handle<eng::GameObject> CrossPromotion;
    void Deactive();

protected:
    void onStart() override;
};

// The main menu's loading overlay: when it lifts it also shows the menu's canvas.
class Loading_Deactivate_Main : public eng::Component {
public:
    eng::Handle<eng::GameObject> CrossPromotion;
    eng::Handle<eng::GameObject> Canvass;
    void Deactive();

protected:
    void onStart() override;
};

} // namespace game
