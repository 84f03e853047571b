#include "game/scenes/particle_collision.h"
#include "game/scenes/restaurant_scene.h"

namespace game {

// The restaurant's sauce layers ("Sauce" targets) are painted in, a hundredth per report. The reports
// of one frame arrive together, so those after the completing one find the layer done and do nothing.
void particleCollision::SauceProgress(eng::GameObject& target)
{
    RestaurantScene* scene = RestaurantScene::instance.get();
    if (scene == nullptr || !RestaurantScene::takesSauce(target)) {
        return;
    }
    ChangeAlpha(target, 0.01f);
    if (scene->SauceProgress(target)) {
        Disable();
    }
}

} // namespace game
