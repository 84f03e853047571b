#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng {

// A texture made at run time (a downloaded icon: see spriteFromTexture) stretched over its rect and
// tinted by its colour; without one, a rect of the colour.
class RawImage : public Graphic {
public:
    SpriteRef texture;

    void describe(nlohmann::json& fields) const override;
};

} // namespace eng
