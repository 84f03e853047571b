#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {

// What every drawn UI element has: a float colour (the tint) and whether it takes touches. A raycast
// target catches a touch on its rect whatever its alpha, so a clear image can block what lies beneath.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // The colour it is drawn with: `color` times the tint of a button showing its state through it.
    Color drawColor() const;

private:
    friend class UiSystem;
    Color stateTint_ = Color::white();
};

inline Color multiply(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace eng
