#pragma once

#include "engine/audio/audio_source.h"

namespace content::sounds {

// The game's sounds, synthesised once at start-up so the repository holds no sound files.
eng::AudioClipRef cheer();
eng::AudioClipRef chime();
eng::AudioClipRef sparkle();
eng::AudioClipRef tap();
eng::AudioClipRef pop();
eng::AudioClipRef swish();
eng::AudioClipRef music();

} // namespace content::sounds
