/*
 * Binds the restaurant's classes to string names in the global type registry, with the scene's
 * operations and its progress fields attached to the scene class.
 */
#include "engine/core/types.h"
#include "game/register_types.h"
#include "game/scenes/eat_mask.h"
#include "game/scenes/restaurant_scene.h"
#include "game/scenes/slice_collision.h"

namespace game {

// Registers the restaurant scene.
void registerRestaurantTypes()
{
    auto& types = eng::TypeRegistry::global();
    // SauceProgress, takesSauce and playEffectClip get no operation here; the particle and touch
    // classes call them directly from code.
    types.add<RestaurantScene>("RestaurantScene")
        .op("EnableFoodType", &RestaurantScene::EnableFoodType)
        .op("PutSlice", &RestaurantScene::PutSlice)
        .op("SaucesAddon", &RestaurantScene::SaucesAddon)
        .op("CreateSlice", &RestaurantScene::CreateSlice)
        .op("FinalSlice", &RestaurantScene::FinalSlice)
        .op("SelectAddon", &RestaurantScene::SelectAddon)
        .op("SelectAdd", &RestaurantScene::SelectAdd)
        .op("DeleteSlice", &RestaurantScene::DeleteSlice)
        .op("BackToResturant", &RestaurantScene::BackToResturant)
        .op("Eat", &RestaurantScene::Eat)
        .op("PlaySauceSound", &RestaurantScene::PlaySauceSound)
        .op("PlayHurrayparticle", &RestaurantScene::PlayHurrayparticle)
        .field("cacheId", &RestaurantScene::cacheId)
        .field("level", &RestaurantScene::level)
        .field("SortingId", &RestaurantScene::SortingId)
        .field("Maskid", &RestaurantScene::Maskid)
        .field("cacheSauce", &RestaurantScene::cacheSauce)
        .field("isEating", &RestaurantScene::isEating)
        .field("counter", &RestaurantScene::counter);
    types.add<SliceCollision>("SliceCollision");
    // OnTouchDone takes the item number itself, so calling it skips the ray and the name lookup: 1
    // eats the donut just as a tap on it would.
    types.add<EatMask>("EatMask").op("OnTouchDone", &EatMask::OnTouchDone);
}

} // namespace game
