/*
 * Hooks one listener into the UI system that plays a click when a button is pressed.
 */
#include "content/tap_feedback.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/ui/ui_system.h"

namespace content {

void installTapFeedback(eng::Engine& engine)
{
    // The shared handle lets the lambda, whose captures are const, fill it in at the first press.
    auto source = std::make_shared<eng::Handle<eng::AudioSource>>();
    eng::UiSystem::of(engine).setPressListener([&engine, source](eng::Button&) {
        if (!*source) {
            auto& object = engine.create("TapSound");
            engine.markPersistent(object);
            *source = &object.add<eng::AudioSource>();
        }
        (*source)->PlayOneShot(eng::synth::tapClick());
    });
}

} // namespace content
