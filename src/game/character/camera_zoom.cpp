/*
 * Sets the camera's half-height from its object's y scale in each late update.
 */
#include "game/character/camera_zoom.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#include <cmath>

namespace game {

void CameraZoom::onLateUpdate()
{
    if (auto* camera = gameObject().get<eng::Camera>()) {
        float scale = std::abs(gameObject().localScale().y);
        // A scale of -0.5 counts as 0.5; 0.01 or less falls back to 1, so the view never
        // collapses.
        zoom = scale > 0.01f ? scale : 1.0f;
        camera->orthographicSize = baseSize * zoom;
    }
}

} // namespace game
