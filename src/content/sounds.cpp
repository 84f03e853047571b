/*
 * Serves the game's named sounds by looking each one up in the synthesiser; the strings here are
 * keys and must match the names that eng::synth::byName expects.
 */
#include "content/sounds.h"

#include "engine/audio/synth.h"

namespace content::sounds {

eng::AudioClipRef cheer()
{
    return eng::synth::byName("cheer");
}
eng::AudioClipRef chime()
{
    return eng::synth::byName("chime");
}
eng::AudioClipRef sparkle()
{
    return eng::synth::byName("sparkle");
}
eng::AudioClipRef tap()
{
    return eng::synth::byName("tap");
}
eng::AudioClipRef pop()
{
    return eng::synth::byName("pop");
}
eng::AudioClipRef swish()
{
    return eng::synth::byName("swish");
}
eng::AudioClipRef music()
{
    return eng::synth::byName("music");
}

} // namespace content::sounds
