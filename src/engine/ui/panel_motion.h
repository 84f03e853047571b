#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class GameObject;

// How a panel comes and goes. Each time its object is shown, `popTarget` (the panel's box, not its
// dimming shade) pops in: it scales up from `popFrom` with an overshoot while the whole panel fades in.
// When the object is switched off it is off at once (no taps, not active, as the game expects), and
// the UI system keeps drawing a fading picture of it for `fadeTime` seconds.
// The motion is drawn only: transforms and layout stay as they are.
class PanelMotion : public Component {
public:
    Handle<GameObject> popTarget;
    float popFrom = 0.6f;
    float popTime = 0.3f;
    float fadeInTime = 0.12f;
    float fadeTime = 0.18f;

    // The pop's scale factor for popTarget now (1 at rest).
    float popScale() const;
    // The alpha the panel is drawn with now: fading in after it was shown, fading out after it was
    // switched off, 1 otherwise.
    float alpha() const;
    // Still drawn after it was switched off.
    bool fadingOut() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    double shownAt_ = -1.0e9;
    double hiddenAt_ = -1.0e9;
};

} // namespace eng
