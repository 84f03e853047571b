#include "game/ui/move_camera.h"

#include "engine/input/input.h"

#include <algorithm>

namespace game {

void MoveCamera::onFixedUpdate()
{
    eng::GameObject& object = gameObject();
    glm::vec3 position = object.position();
    object.setPosition({std::clamp(position.x, minX, maxX), std::clamp(position.y, minY, maxY), 0.0f});

    const auto& touches = eng::Input::of(engine()).touches();
    if (touches.empty() || touches.front().phase != eng::TouchPhase::Moved) {
        return;
    }
    // Screen pixels run y down; the pan works in y up, so a finger moving up moves the view down.
    glm::vec2 delta = touches.front().deltaPosition;
    float t = eng::Engine::fixedStep;
    glm::vec3 offset{-delta.x * t * speed, delta.y * t * speed, 0.0f};
    object.setPosition(object.position() + object.rotation() * offset);
}

} // namespace game
