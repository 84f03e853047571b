#pragma once

#include "engine/core/component.h"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Resizes its rect to its preferred size in the late update, before layout groups place children:
// a layout group's total (padding, children and spacing), a text's measured size, else nothing.
// MinSize and PreferredSize both fit to the preferred size here (no element has a smaller minimum).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace eng
