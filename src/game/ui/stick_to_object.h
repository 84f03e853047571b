#pragma once

#include "engine/core/engine.h"

#include <glm/glm.hpp>

namespace game {

// Keeps a UI element over a world object: every late update the element's centre moves to the
// object's position plus `offset` (world units), so words written over a piece of world art (the
// restaurant's menu board) pan with it. Does nothing while the object is gone.
class StickToObject : public eng::Component {
public:
    eng::Handle<eng::GameObject> Target;
    glm::vec3 offset{0.0f};

protected:
    void onLateUpdate() override;
};

// Shows `Companion` while its own object is active in the hierarchy and hides it otherwise: a UI
// label that comes and goes with a world hint.
class ShowsWith : public eng::Component {
public:
    eng::Handle<eng::GameObject> Companion;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
