/*
 * Derives a panel's scale and alpha from two time stamps and the engine's clock, so no per-frame
 * state is kept.
 */
#include "engine/ui/panel_motion.h"

#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace eng {

void PanelMotion::onEnable()
{
    shownAt_ = engine().time();
    hiddenAt_ = -1.0e9;
}

void PanelMotion::onDisable()
{
    // Stamped before fadeOut, so fadingOut() and alpha() already count from this moment.
    hiddenAt_ = engine().time();
    UiSystem::of(engine()).fadeOut(*this);
}

float PanelMotion::popScale() const
{
    if (!isActiveAndEnabled() || popTime <= 0.0f) {
        return 1.0f;
    }
    float t = std::clamp(float(engine().time() - shownAt_) / popTime, 0.0f, 1.0f);
    // With popFrom 0.6 an eased value of 0 gives 0.6 and 1 gives 1; OutBack passes 1 on the way.
    return popFrom + (1.0f - popFrom) * ease(EaseType::OutBack, t);
}

float PanelMotion::alpha() const
{
    if (isActiveAndEnabled()) {
        return fadeInTime > 0.0f ? std::clamp(float(engine().time() - shownAt_) / fadeInTime, 0.0f, 1.0f)
                                 : 1.0f;
    }
    if (!fadingOut()) {
        return 0.0f;
    }
    // fadingOut() has already ruled out a zero fadeTime and a finished fade.
    return 1.0f - ease(EaseType::OutQuad, float(engine().time() - hiddenAt_) / fadeTime);
}

bool PanelMotion::fadingOut() const
{
    return !isDestroyed() && !isActiveAndEnabled() && fadeTime > 0.0f &&
           engine().time() - hiddenAt_ < fadeTime;
}

} // namespace eng
