/*
 * Assembles two parts from engine objects and returns references to them, so a scene builder can
 * finish the wiring. The progress bar nests fill and knob in an inset area under the track, then
 * gives both rects to the slider. The tool keeps touch area, sound and drag on its root, with
 * picture and hint as children.
 */
#include "content/scenes/salon_parts.h"

#include "content/ui_builders.h"
#include "engine/input/touch_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/drag.h"

namespace content::salon {

eng::Slider& progressSlider(eng::Engine& engine, eng::GameObject& canvas, const std::string& name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    auto& track = ui::image(engine, canvas, name, "ui/slider/track", anchor, position, size);
    track.raycastTarget = false;
    auto& area = engine.create("FillArea", &track.gameObject());
    // The inset follows the bar's height: a 56-high bar passes -28 and -22.4.
    eng::rectOf(area).stretch({-size.y * 0.5f, -size.y * 0.4f});
    auto& fill = engine.create("Fill", &area);
    eng::rectOf(fill).stretch();
    fill.add<eng::Image>().sprite = eng::spriteAsset("ui/slider/fill");
    fill.get<eng::Image>()->raycastTarget = false;
    auto& knob = engine.create("Knob", &area);
    eng::rectOf(knob).place({0.0f, 0.5f}, {0.0f, 0.0f}, {size.y * 1.3f, size.y * 1.3f});
    auto& knobImage = knob.add<eng::Image>();
    knobImage.sprite = eng::spriteAsset("ui/slider/knob");
    knobImage.raycastTarget = false;
    auto& slider = track.gameObject().add<eng::Slider>();
    slider.interactable = false;
    slider.fillRect = &eng::rectOf(fill);
    slider.handleRect = &eng::rectOf(knob);
    return slider;
}

game::Drag& dragTool(eng::Engine& engine, const std::string& name, const std::string& sprite, glm::vec2 rest,
                     float scale, glm::vec2 touchSize, const eng::AudioClipRef& sound,
                     const eng::AudioClipRef& childSound)
{
    auto& tool = engine.create(name);
    tool.setLocalPosition({rest.x, rest.y, 0.0f});
    auto& picture = engine.create("Picture", &tool);
    // Only the picture is scaled, so the touch box, the hint and anything later attached to the
    // tool keep world units.
    picture.setLocalScale({scale, scale, 1.0f});
    auto& renderer = picture.add<eng::SpriteRenderer>();
    renderer.sprite = eng::spriteAsset(sprite);
    renderer.sortingOrder = toolOrder;
    // Created between picture and hint to hold child index 1; without a clip, the hint takes that
    // index.
    if (childSound) {
        auto& stroke = engine.create("Sound", &tool).add<eng::AudioSource>();
        stroke.clip = childSound;
        stroke.loop = true;
    }
    tool.add<eng::TouchArea>().size = touchSize;
    auto& source = tool.add<eng::AudioSource>();
    source.clip = sound;
    auto& hint = engine.create("HandHint", &tool);
    // Just inside the touch box's lower right corner: a 1.7 by 1.4 box puts it at (0.765, -0.63),
    // where the corner is (0.85, -0.7).
    hint.setLocalPosition({touchSize.x * 0.45f, -touchSize.y * 0.45f, 0.0f});
    auto& hand = engine.create("Hand", &hint);
    auto& handSprite = hand.add<eng::SpriteRenderer>();
    handSprite.sprite = eng::spriteAsset("ui/hand");
    handSprite.sortingOrder = toolOrder + 1;
    hand.setLocalScale({0.45f, 0.45f, 1.0f});
    auto& bob = hand.add<eng::BobTween>();
    bob.offset = {-0.15f, 0.15f, 0.0f};
    bob.duration = 0.6f;
    auto& drag = tool.add<game::Drag>();
    drag.HandIndicator = &hint;
    tool.setActive(false);
    return drag;
}

} // namespace content::salon
