#pragma once

namespace game {

// Registers every game component type with its name, first-frame order, public operations and the
// fields the harness may read, so messages, animation events, button bindings and `invoke` reach them.
void registerTypes();

} // namespace game
