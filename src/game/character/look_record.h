#pragma once

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "game/character/item_sets.h"

#include <optional>
#include <string_view>

namespace game {

class CharacterController;

// The saved look: one settings key per choice, each a 1-based item number; absent reads -1.
namespace look {
inline constexpr std::string_view blushid = "blushid";
inline constexpr std::string_view lipsid = "lipsid";
inline constexpr std::string_view eyelash = "eyelash";
inline constexpr std::string_view eyebrow = "eyebrow";
inline constexpr std::string_view eyelens = "eyelens";
inline constexpr std::string_view eyeshade = "eyeshade";
inline constexpr std::string_view dressid = "dressid";
inline constexpr std::string_view neckid = "neckid";
inline constexpr std::string_view legsid = "legsid";
inline constexpr std::string_view shoeid = "shoeid";
inline constexpr std::string_view hairid = "hairid";

// Gives every sprite layer under `container` the sprite of item `id` (1-based); raises a Failure when
// `id` is outside the list.
void applyItem(eng::GameObject& container, const SpriteList& list, int id);
// Tints every sprite mesh under the right leg, then the left leg.
void tintLegs(CharacterController& character, eng::Color color);

// The stored item number for `key` when it names an item of a list of `count` items. A missing key
// (-1) gives nothing; any other value outside 1..count is logged and skipped, so a bad value in the
// store can never stop the game from starting.
std::optional<int> storedItem(eng::Engine& engine, std::string_view key, std::size_t count);
} // namespace look

} // namespace game
