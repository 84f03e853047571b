#pragma once

#include <string_view>

namespace eng {
class Engine;
}

namespace game {

// Reads a settings key that the game only ever stores as 0 or 1 (absent reads 0). Any other value came
// from elsewhere (an edited or damaged store, another build): it is logged as a warning naming the key,
// the value and `otherwise`, what the game then does with it, and returned unchanged, so each caller's
// own rule for it still holds.
int readStoredFlag(eng::Engine& engine, std::string_view key, std::string_view otherwise);

} // namespace game
