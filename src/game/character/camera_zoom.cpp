#include "game/character/camera_zoom.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

void CameraZoom::onLateUpdate()
{
    if (auto* camera = gameObject().get<eng::Camera>()) {
        float scale = std::abs(gameObject().localScale().y);
        zoom = scale > 0.01f ? scale : 1.0f;
        camera->orthographicSize = baseSize * zoom;
    }
}

} // namespace game
