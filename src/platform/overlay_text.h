#pragma once

#include "engine/render/painter.h"

namespace platform {

// The text style of what the platform draws over the game (the ad placeholder, the share sheet):
// one line unless `wrap` is asked for.
inline eng::TextStyle overlayText(float size, eng::TextAlign align, bool bold = false, bool wrap = false)
{
    eng::TextStyle text;
    text.fontSize = size;
    text.align = align;
    text.bold = bold;
    text.wrap = wrap;
    return text;
}

} // namespace platform
