#pragma once

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/render/painter.h"

#include <glm/glm.hpp>
#include <string>

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace content::ui {

// The game's palette for text and panels.
inline constexpr eng::Color ink{0.36f, 0.22f, 0.40f, 1.0f};
inline constexpr eng::Color softInk{0.55f, 0.42f, 0.58f, 1.0f};
inline constexpr eng::Color white{1.0f, 1.0f, 1.0f, 1.0f};

// Small builders for UI elements in canvas pixels (y up, anchors as fractions of the parent).
eng::GameObject& canvas(eng::Engine& engine, const std::string& name, int sortingOrder = 0);
eng::GameObject& element(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
eng::Image& image(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                  const std::string& sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// An image filling its parent (an overlay); without a sprite it is a plain colour.
eng::Image& fill(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                 const std::string& sprite, eng::Color color = white);
eng::Text& text(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                const std::string& words, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                float fontSize, eng::TextAlign alignment = eng::TextAlign::MiddleCenter,
                eng::Color color = ink);
// A button drawn with `sprite`, with an optional label on it.
eng::Button& button(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                    const std::string& sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    const std::string& label = "", float fontSize = 52.0f);

// A panel over a dimmed screen: the box (art "ui/panel") with its title in the header ribbon. The
// shade is the root, switched off until the game shows it; when shown the box pops in, and when
// switched off the panel fades out (PanelMotion). Content goes on `box` below `contentTop` (canvas
// pixels from the box's top edge, where the ribbon ends).
struct Panel {
    eng::GameObject* root = nullptr;
    eng::GameObject* box = nullptr;
    eng::Text* title = nullptr;
    float contentTop = 0.0f;
};
Panel panel(eng::Engine& engine, eng::GameObject& parent, const std::string& name, const std::string& title,
            glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
// The same box on its own, always shown (a card on a scene): `root` and `box` are the one image.
Panel card(eng::Engine& engine, eng::GameObject& parent, const std::string& name, const std::string& title,
           glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

} // namespace content::ui
