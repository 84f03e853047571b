#pragma once

#include "content/config.h"
#include "engine/core/engine.h"

namespace content {

// Takes the promo addresses, the store's web host and the log switch from the configuration, for the
// promo builders below (the scene builders get no configuration of their own).
void configurePromo(eng::Engine& engine, const Config& config);

// The main menu's promo content: the cross-promo card, the native-ad card, and the "More games" page
// that the menu's more-games button opens (its rows from a fixed list, then from the descriptor).
void addMenuPromo(eng::Engine& engine);
// The level map's: the native-ad card, shown once the player has come back from a finished scene.
void addMapPromo(eng::Engine& engine);

} // namespace content
