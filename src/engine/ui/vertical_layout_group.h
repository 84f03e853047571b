#pragma once

#include "engine/core/component.h"
#include "engine/render/painter.h"

namespace eng {

// Space kept free inside a layout group's rect, in canvas pixels.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Stacks its active children (those with a RectTransform) top to bottom, `spacing` apart, inside its
// rect less the padding, in the late update. A child keeps its own size unless the group controls
// that axis: then its width fills the inner width (childForceExpandWidth) or takes its preferred
// width, and its height is its preferred height, with the spare height shared out when
// childForceExpandHeight. The block of children is placed in the rect by `childAlignment`. Placed
// children are anchored to the group's upper-left corner.
//
// A child's preferred size is its own layout group's total, else its text's measured size, else the
// size it has.
class VerticalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAlign childAlignment = TextAlign::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
};

} // namespace eng
