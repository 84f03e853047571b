#pragma once

#include "engine/audio/audio_source.h"

#include <string_view>
#include <vector>

namespace eng::synth {

// The game's sounds, made in code: no sound files ship. Each is built once on first use and shared;
// the same every run (noise comes from a fixed seed). Mono, 44.1 kHz, peaks well below clipping.
AudioClipRef chime();     // "chime": two bell notes, a rewarding ding (0.9 s)
AudioClipRef pop();       // "pop": a bubbly pitch drop (0.12 s)
AudioClipRef sparkle();   // "sparkle": a scatter of high glassy pings (0.8 s)
AudioClipRef swish();     // "swish": a combing stroke, swept filtered noise (0.4 s)
AudioClipRef cheer();     // "cheer": a short happy fanfare, an arpeggio up to a held chord (1.2 s)
AudioClipRef tapClick();  // "tap": a soft UI click (0.04 s)
AudioClipRef musicLoop(); // "music": a gentle melody over soft chords, seamless when looped (10 s)

// Starts making every sound above on a worker thread, the splash's first and the music (a tenth of a
// second of work) a second and a half later, so that no scene's build waits for one; a getter called
// meanwhile makes or waits for only the sound it asks for. At exit the worker stops at once (the music
// between two notes). Once per process.
void prepareInBackground();

// By the names above; null for any other name.
AudioClipRef byName(std::string_view name);
const std::vector<std::string_view>& names();

} // namespace eng::synth
