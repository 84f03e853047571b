#pragma once

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// What the two endless faders share: each end of frame, an alpha resting at exactly 0 or 1 starts a
// one-second fade towards `changeValue`, which then flips to the other end. An alpha in between (a
// fade under way, or a start value that is neither end) starts nothing, so a sprite that starts half
// transparent never changes.
class AlphaFader : public eng::Component {
public:
    float changeValue = 1.0f;

    eng::Sequence FadeInOut();

protected:
    // The colour the fades read and write; null while there is none.
    virtual eng::Color* fadedColor() = 0;
};

// Fades the sprite of its object out and in, forever, from its first frame.
class AlphaToAndFro : public AlphaFader {
public:
    eng::Handle<eng::SpriteRenderer> spriteRenderer;

protected:
    void onStart() override;
    eng::Color* fadedColor() override;
};

} // namespace game
