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

// The loading picture that answers a tap leaving a scene (Play, Back, Next, Home) at once, while the
// scene's own waits run out and the next one loads: shown by the operations those taps run, gone
// when the next scene has loaded (its own overlay takes over). It lives on the game manager's object,
// so it survives the scenes it covers.
class LeaveCover : public eng::Component {
public:
    static inline eng::Handle<LeaveCover> instance;
    eng::Handle<eng::GameObject> Cover;

    // Shows the live cover, if there is one.
    static void Show();
    void Hide();

protected:
    void onCreate() override;
};

} // namespace game
