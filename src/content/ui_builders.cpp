/*
 * Builds UI objects in layers: element makes a placed rectangle, image and text put a component on
 * one, button makes an image pressable, and card and panel assemble these into titled boxes. The
 * builders hand back references or pointers to what they created, so a caller can go on to
 * configure it. Positions and sizes pass down unchanged to the rectangle's place call, except in
 * fill, which stretches over its parent instead.
 */
#include "content/ui_builders.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace content::ui {

eng::GameObject& canvas(eng::Engine& engine, const std::string& name, int sortingOrder)
{
    auto& object = engine.create(name);
    object.add<eng::Canvas>().sortingOrder = sortingOrder;
    eng::rectOf(object);
    return object;
}

eng::GameObject& element(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    auto& object = engine.create(name, &parent);
    eng::rectOf(object).place(anchor, position, size);
    return object;
}

eng::Image& image(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                  const std::string& sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    auto& picture = element(engine, parent, name, anchor, position, size).add<eng::Image>();
    // An empty name leaves the sprite unset instead of looking up an asset that has no name.
    if (!sprite.empty()) {
        picture.sprite = eng::spriteAsset(sprite);
    }
    return picture;
}

eng::Image& fill(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                 const std::string& sprite, eng::Color color)
{
    auto& object = engine.create(name, &parent);
    eng::rectOf(object).stretch();
    auto& picture = object.add<eng::Image>();
    if (!sprite.empty()) {
        picture.sprite = eng::spriteAsset(sprite);
    }
    picture.color = color;
    return picture;
}

eng::Text& text(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                const std::string& words, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                float fontSize, eng::TextAlign alignment, eng::Color color)
{
    auto& label = element(engine, parent, name, anchor, position, size).add<eng::Text>();
    label.text = words;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    // Text lies on top of buttons and boxes, so it must not catch presses meant for the image
    // below it.
    label.raycastTarget = false;
    return label;
}

eng::Button& button(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                    const std::string& sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    const std::string& label, float fontSize)
{
    auto& picture = image(engine, parent, name, sprite, anchor, position, size);
    auto& pressable = picture.gameObject().add<eng::Button>();
    // The caption is a child object, so a button without a label gets no child here; the theatre's
    // dance buttons count on that. A 210 by 210 button leaves its caption 170 by 190.
    if (!label.empty()) {
        auto& caption = text(engine, picture.gameObject(), "Label", label, {0.5f, 0.5f}, {0.0f, 4.0f},
                             {size.x - 40.0f, size.y - 20.0f}, fontSize, eng::TextAlign::MiddleCenter, white);
        caption.bold = true;
    }
    return pressable;
}

namespace {
// Where the header ribbon sits in the panel art, as fractions of its height from the top (tools/art/ui.py).
constexpr float ribbonCentre = 60.0f / 700.0f;
constexpr float ribbonBottom = 110.0f / 700.0f;
// Unlike the two fractions above, this one is of the panel's width.
constexpr float ribbonWidth = 600.0f / 880.0f;
constexpr eng::Color shadeColor{0.25f, 0.12f, 0.28f, 0.55f};
} // namespace

// For a box 1060 by 650 the ribbon is about 93 high with its centre about 56 below the top edge,
// the title is about 663 wide and contentTop is about 102. The font would come to 57.6 and is
// capped at 56; the cap stops applying on boxes lower than about 632.
Panel card(eng::Engine& engine, eng::GameObject& parent, const std::string& name, const std::string& title,
           glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    Panel result;
    result.box = &image(engine, parent, name, "ui/panel", anchor, position, size).gameObject();
    result.root = result.box;
    // The ribbon stretches with the box; the title's size follows it on a short card.
    float ribbonHeight = size.y * (ribbonBottom - ribbonCentre) * 2.0f;
    result.title = &text(engine, *result.box, "Title", title, {0.5f, 1.0f}, {0.0f, -size.y * ribbonCentre},
                         {size.x * ribbonWidth - 60.0f, ribbonHeight}, std::min(56.0f, ribbonHeight * 0.62f),
                         eng::TextAlign::MiddleCenter, white);
    result.title->bold = true;
    result.contentTop = size.y * ribbonBottom;
    return result;
}

Panel panel(eng::Engine& engine, eng::GameObject& parent, const std::string& name, const std::string& title,
            glm::vec2 size, glm::vec2 position)
{
    // The shade takes the caller's name and the box inside it is called "Panel", so a lookup by
    // the caller's name finds the root.
    auto& shade = fill(engine, parent, name, "", shadeColor).gameObject();
    Panel result = card(engine, shade, "Panel", title, {0.5f, 0.5f}, position, size);
    // Replaces the root that card set to the box itself.
    result.root = &shade;
    shade.add<eng::PanelMotion>().popTarget = result.box;
    // Show the panel by activating the root: the box is a child of the shade and stays hidden
    // while the shade is off.
    shade.setActive(false);
    return result;
}

} // namespace content::ui
