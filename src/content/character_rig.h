#pragma once

#include "engine/core/engine.h"

#include <optional>
#include <string>

namespace eng {
class Animator;
}

namespace game {
class CharacterController;
class AnimationSetController;
} // namespace game

namespace content {

// Sorting orders of the girl's layers that a scene's outfit sits on: the dress, and the top of her hair;
// and the layer above them all her sparkle effects are drawn on.
inline constexpr int girlDressOrder = 14;
inline constexpr int girlHairTopOrder = 27;
inline constexpr int girlSparkleOrder = 28;

struct CharacterRig {
    game::CharacterController* controller = nullptr;
    eng::GameObject* hairRig = nullptr;
    game::AnimationSetController* hairController = nullptr;
};

// Builds the girl under `parent`: item groups for the four salon slots, the hair rig, shoes, legs,
// the blink overlay, sparkle effects and the particle hooks her clips call. Every layer shares one
// anchor (the point between her feet), so any item fits any other.
CharacterRig buildCharacter(eng::Engine& engine, eng::GameObject& parent);

// The hairstyle she finished in the hair salon (saved under "hairid"), if any: every scene that
// builds its own girl shows this one so she is the same girl everywhere.
std::optional<int> savedHairStyle(eng::Engine& engine);
// Puts the finished `style` (1-based) on a rig's hair in place of the plain hair.
void wearHairStyle(eng::GameObject& hairRig, int style);

// The main menu's own girl: a fixed outfit drawn from the same art with her saved hairstyle (the
// rig's plain hair before one is saved), with an animator that plays the states "Dance1" to
// "Dance4" and rests in "Idle".
eng::GameObject& buildMenuGirl(eng::Engine& engine, const std::string& name);

// The character's clips: a little hop on arrival, a twirl for a new dress, and four dances, each
// calling the rig's hooks at its middle and its end.
void addDanceClips(eng::Animator& animator, bool withHooks);

} // namespace content
