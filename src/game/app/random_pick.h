#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

#include <vector>

namespace game {

// The celebration pick of the salon scenes: a child of `parent` drawn uniformly, whose particle system
// is played unless it is already playing. True when it was played.
bool playRandomCelebration(eng::Engine& engine, eng::GameObject& parent);

// One clip picked uniformly from `clips`, played on `source`; nothing when there are none (the source is
// looked at only when there is a clip to play).
void playRandomClip(eng::Engine& engine, const eng::Handle<eng::AudioSource>& source,
                    const std::vector<eng::AudioClipRef>& clips);

} // namespace game
