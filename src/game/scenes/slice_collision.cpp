/*
 * Turns a slice's contact with a "Sauce"-tagged object into a splash, taking the particle system
 * and the contact height from the live RestaurantScene, which must exist by then.
 */
#include "game/scenes/slice_collision.h"

#include "game/scenes/restaurant_scene.h"

namespace game {

void SliceCollision::onCollisionEnter(const eng::Collision& collision)
{
    if (collision.other == nullptr || collision.other->tag() != "Sauce") {
        return;
    }
    RestaurantScene& scene = RestaurantScene::instance.require();
    float y = scene.HitPosition(collision).y;
    eng::ParticleSystem& splash = scene.ParticleSystem.require();
    splash.gameObject().setPosition({0.0f, y, 0.0f});
    splash.Play();
}

} // namespace game
