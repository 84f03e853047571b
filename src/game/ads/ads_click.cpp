/*
 * Every frame this looks for one finger that has just touched down and leaves at the first
 * condition that fails, so the message and the sound come once per tap, not while the finger
 * rests.
 */
#include "game/ads/ads_click.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/app/main_menu.h"

namespace game {

void AdsClick::onUpdate()
{
    const auto& touches = eng::Input::of(engine()).touches();
    if (touches.size() != 1 || touches.front().phase != eng::TouchPhase::Began) {
        return;
    }
    auto* collider = gameObject().get<eng::BoxCollider2D>();
    eng::Camera* camera = eng::Camera::main(engine());
    if (collider == nullptr || camera == nullptr) {
        return;
    }
    glm::vec3 world = camera->screenToWorld(eng::Input::of(engine()).pointerPosition());
    // Comparing with the topmost object lets a collider lying over this one take the tap instead.
    if (eng::Physics2D::of(engine()).topmostAt({world.x, world.y}) != &gameObject()) {
        return;
    }
    TragetObject->sendMessage(SendMessageToTraget);
    Sound->PlayAudio(clip);
}

} // namespace game
