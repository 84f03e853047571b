#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace eng {

class Engine;
class GameObject;

// Finds the world object a touch lands on. ObjectTouches asks every picker it has; of the objects
// they name, the one nearest the camera takes the touch. The default picker reads TouchAreas; the
// physics layer adds one for its colliders.
class TouchPicker {
public:
    virtual ~TouchPicker() = default;
    // The top-most object whose touch shape holds `worldPoint` (z ignored), or null.
    virtual GameObject* pick(Engine& engine, glm::vec3 worldPoint) = 0;
};

// A box that takes touches on a world object: `size` world units at the object's scale, centred
// `offset` from its position in its own axes, turning with it. Only an enabled area on an active
// object takes touches.
class TouchArea : public Component {
public:
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};

    bool contains(glm::vec3 worldPoint) const;
    // The box's centre in the world.
    glm::vec3 worldCenter() const;

    void describe(nlohmann::json& fields) const override;
};

// Picks among TouchAreas: of the areas holding the point, the one on the object nearest the main
// camera, then the one made last.
class TouchAreaPicker : public TouchPicker {
public:
    GameObject* pick(Engine& engine, glm::vec3 worldPoint) override;
};

} // namespace eng
