#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace eng {

// The root of a UI tree: its object stands for the whole logical screen (the reference resolution
// 1080x1920) and its descendants are laid out by their RectTransforms. Canvases draw over the world in
// the UI pass, lower sorting order first, then in tree order; a later one is on top and is hit first.
// A disabled canvas neither draws nor takes touches. A canvas inside another one only groups: it
// draws with its outer canvas, and hides its subtree when disabled.
//
// Canvases of sorting order panelLayer and above hold the panels a player opens: they are drawn in a
// pass of their own over everything else of the game (the banner and the particles over the UI
// too), and a press on one of their raycast targets reaches no world object underneath.
//
// The UI system owns the canvas object's transform: it is kept at the main camera's centre with a
// scale of one world unit per camera pixel, so its elements' transforms read as world positions.
class Canvas : public Component {
public:
    static constexpr glm::vec2 referenceResolution{1080.0f, 1920.0f};
    static constexpr int panelLayer = 1000;

    int sortingOrder = 0;

    void describe(nlohmann::json& fields) const override;

private:
    friend class UiSystem;
    long long placedFrame_ = -1;
};

} // namespace eng
