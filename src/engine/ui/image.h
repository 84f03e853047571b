#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng {

// A sprite stretched over its rect, tinted by its colour; without a sprite, a rect of the colour.
// With preserveAspect the sprite keeps its proportions and fits inside the rect about the pivot.
class Image : public Graphic {
public:
    SpriteRef sprite;
    bool preserveAspect = false;

    void describe(nlohmann::json& fields) const override;
};

} // namespace eng
