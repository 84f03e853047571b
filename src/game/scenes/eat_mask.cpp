/*
 * Looks at the first touch each frame and, when it has just begun, casts a ray through it, maps
 * the hit object's name to an item number and has the restaurant scene eat that item and
 * celebrate.
 */
#include "game/scenes/eat_mask.h"

#include "engine/input/input.h"
#include "engine/physics/box_collider_3d.h"
#include "game/scenes/restaurant_scene.h"

#include <array>

namespace game {

std::optional<int> EatMask::itemFor(std::string_view name)
{
    static constexpr std::array<std::string_view, 5> words = {"Juice", "Donut", "Cone1", "Cone2", "Masks"};
    // The array index is the item number: "BigCone2" fails the first three words and gives 3.
    for (std::size_t id = 0; id < words.size(); ++id) {
        if (name.find(words[id]) != std::string_view::npos) {
            return static_cast<int>(id);
        }
    }
    return std::nullopt;
}

void EatMask::onUpdate()
{
    const auto& touches = eng::Input::of(engine()).touches();
    // A held or moving touch has another phase, so one tap eats once.
    if (touches.empty() || touches.front().phase != eng::TouchPhase::Began) {
        return;
    }
    auto hit = eng::raycastFromScreen(engine(), touches.front().position);
    if (!hit) {
        return;
    }
    if (auto id = itemFor(hit->object->name())) {
        OnTouchDone(*id);
    }
}

void EatMask::OnTouchDone(int id)
{
    RestaurantScene& scene = RestaurantScene::instance.require();
    scene.Eat(id);
    scene.PlayHurrayparticle();
    scene.playEffectClip();
}

} // namespace game
