#pragma once

namespace game {

// Registers every game component type with its name, first-frame order, public operations and the
// fields the harness may read, so messages, animation events, button bindings and `invoke` reach them.
void registerTypes();

// One registration function per area, each called once by registerTypes().
void registerSpaTypes();
void registerRestaurantTypes();
void registerGymAndTheatreTypes();
void registerPhotoTypes();
void registerMoverTypes();
void registerPromoTypes();
void registerUnlockTypes();

} // namespace game
