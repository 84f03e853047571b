#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace eng {

// Draws a sprite at its object's placement (world position, rotation about z and lossy scale; a negative
// scale mirrors it), tinted by a float colour. Sorting order, then creation order, decides what is on top.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;

    void describe(nlohmann::json& fields) const override;
};

// A deformable sprite mesh (legs that bend); drawn like a sprite, tinted by its colour.
class SpriteMesh : public Component {
public:
    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;

    void describe(nlohmann::json& fields) const override;
};

} // namespace eng
