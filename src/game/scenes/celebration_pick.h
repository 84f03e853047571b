#pragma once

#include "engine/core/engine.h"

namespace game {

// The celebration pick of the salon scenes: a child of `parent` drawn uniformly, whose particle system
// is played unless it is already playing. True when it was played.
bool playRandomCelebration(eng::Engine& engine, eng::GameObject& parent);

} // namespace game
