#pragma once

#include "engine/core/engine.h"

namespace game {
class CharacterController;
class AnimationSetController;
} // namespace game

namespace content {

struct CharacterRig {
    game::CharacterController* controller = nullptr;
    eng::GameObject* hairRig = nullptr;
    game::AnimationSetController* hairController = nullptr;
};

// Builds the girl under `parent`: item groups for the four salon slots, the hair rig, shoes, legs,
// the blink overlay, sparkle effects and the particle hooks her clips call. Every layer shares one
// anchor (the point between her feet), so any item fits any other.
CharacterRig buildCharacter(eng::Engine& engine, eng::GameObject& parent);

} // namespace content
