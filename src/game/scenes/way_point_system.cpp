/*
 * Moves one object towards a way point from a sequence that reads both positions again after each
 * wait, so a target that moves meanwhile is followed.
 */
#include "game/scenes/way_point_system.h"

namespace game {

void WayPointSystem::onStart()
{
    start(TransformPlayer());
}

eng::Sequence WayPointSystem::TransformPlayer()
{
    for (;;) {
        glm::vec3 target = eng::at(WayPoints, 4, "way points")->position();
        glm::vec3 at = Movement->position();
        if (glm::distance(at, target) <= 0.00001f) {
            co_return;
        }
        co_await eng::wait(0.01);
        target = eng::at(WayPoints, 4, "way points")->position();
        at = Movement->position();
        glm::vec2 to = glm::vec2(target) - glm::vec2(at);
        float length = glm::length(to);
        // Within one unit it lands on the target instead of overshooting; from (0, 0) to (3, 4)
        // the length is 5 and the step ends at (0.6, 0.8).
        glm::vec2 next = length <= 1.0f ? glm::vec2(target) : glm::vec2(at) + to / length;
        Movement->setPosition({next.x, next.y, 0.0f});
    }
}

} // namespace game
