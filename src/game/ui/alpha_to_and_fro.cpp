/*
 * Holds the endless fade loop shared by the faders and the sprite version of it. The loop polls
 * the alpha through fadedColor, which the derived class supplies, and leaves the fading itself to
 * a tween.
 */
#include "game/ui/alpha_to_and_fro.h"

#include "engine/tween/tweens.h"

namespace game {

eng::Sequence AlphaFader::FadeInOut()
{
    for (;;) {
        // The wait stands first so that the continue below still suspends every round; without it
        // a missing colour would spin forever.
        co_await eng::endOfFrame();
        eng::Color* color = fadedColor();
        if (color == nullptr) {
            continue;
        }
        // Exact comparisons on purpose: a finished fade leaves exactly its end value.
        float target = -1.0f;
        if (color->a == 0.0f) {
            target = changeValue;
            changeValue = 1.0f;
        } else if (color->a == 1.0f) {
            target = changeValue;
            changeValue = 0.0f;
        }
        // The target is still -1 when the alpha is between the ends.
        if (target >= 0.0f) {
            // The tween may outlive this component, so it holds a handle and asks for the colour
            // anew at each call, getting null once the fader is gone.
            eng::ColorAccess access = [self =
                                           eng::Handle<AlphaFader>(this)](eng::GameObject&) -> eng::Color* {
                AlphaFader* fader = self.get();
                return fader != nullptr ? fader->fadedColor() : nullptr;
            };
            eng::Tweens::of(engine()).fadeTo(gameObject(), access, target, {.duration = 1.0f});
        }
    }
}

void AlphaToAndFro::onStart()
{
    spriteRenderer = gameObject().get<eng::SpriteRenderer>();
    start(FadeInOut());
}

eng::Color* AlphaToAndFro::fadedColor()
{
    eng::SpriteRenderer* renderer = spriteRenderer.get();
    return renderer != nullptr ? &renderer->color : nullptr;
}

} // namespace game
