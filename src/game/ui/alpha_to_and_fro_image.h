#pragma once

#include "engine/ui/image.h"
#include "game/ui/alpha_to_and_fro.h"

namespace game {

// AlphaToAndFro for a UI image: fades the image of its object out and in, forever.
class AlphaToAndFroImage : public AlphaFader {
public:
    eng::Handle<eng::Image> spriteRenderer;

protected:
    void onStart() override;
    eng::Color* fadedColor() override;
};

} // namespace game
