#pragma once

#include "engine/core/engine.h"

namespace content {

// Scene data for a horizontal strip (the photo gallery's content): in the late update, before the
// scroll view clamps, its active children stand left to right `spacing` apart from `padding` on,
// centred on its height, and its rect grows to hold them (never narrower than `minimumWidth`).
class RowLayout : public eng::Component {
public:
    float padding = 0.0f;
    float spacing = 0.0f;
    float minimumWidth = 0.0f;

protected:
    void onLateUpdate() override;
};

} // namespace content
