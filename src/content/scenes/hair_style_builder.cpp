/*
 * Assembles the salon scene in which the girl's hair is combed and a hairstyle picked. One
 * HairStyleClass component on the host object is the hub: the builder creates the girl's anchor,
 * comb, effects, sounds, slider, picker and buttons, and hands each to it through its fields. Taps
 * come back as bound calls by name, to the host or to the picker's ToolTab. The slider, the comb
 * button and the ticks are built inactive, so they stay hidden until something activates them.
 */
#include "content/art.h"
#include "content/burst_looks.h"
#include "content/scenes/salon_parts.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/synth.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/app/close.h"
#include "game/character/hair_style_class.h"
#include "game/character/tool_tab.h"
#include "game/scenes/drag.h"

namespace content {

namespace {

// The girl sits in the salon chair, large enough to comb: her head in the upper half of the screen,
// the top of her tallest hair (8.35 of her units) still inside the screen's top edge (5).
constexpr glm::vec3 girlPlace{0.0f, -7.3f, 0.0f};
// With the anchor at y = -7.3, the tallest hair ends at -7.3 + 8.35 * 1.45 = 4.81, just under the
// edge at 5. A larger scale needs a lower girlPlace.y; hairCentre follows both by itself and now
// lies at y = 3.21.
constexpr float girlScale = 1.45f;
// The middle of her hair in the world, where the comb works.
constexpr glm::vec3 hairCentre{0.0f, girlPlace.y + 7.25f * girlScale, -0.5f};
// The comb rests by her cheek, it and its hint hand inside the screen (half as wide as 2.8).
constexpr glm::vec2 combRest{1.6f, 1.0f};

// The style picker: one button per style (its finished look), each with its tick, three to a row.
eng::GameObject& stylePicker(eng::Engine& engine, eng::GameObject& canvas, game::HairStyleClass& hair,
                             eng::GameObject& host, game::ToolTab*& panel)
{
    // Returns the card's box and hands its ToolTab back through `panel`, since the caller still
    // has to give that component its effects.
    ui::Panel card =
        ui::card(engine, canvas, "Picker", "Hairstyles", {0.5f, 0.0f}, {0.0f, 280.0f}, {1000.0f, 500.0f});
    eng::GameObject& picker = *card.box;
    picker.get<eng::Image>()->raycastTarget = false;
    panel = &picker.add<game::ToolTab>();
    panel->AnimationString = "Open";
    // The state's name has to match AnimationString above, so rename both together.
    picker.add<eng::Animator>().addState(
        eng::ClipBuilder("Open", 0.35f)
            .scale("", {{0.0f, {0.9f, 0.9f, 1.0f}}, {0.35f, {1.0f, 1.0f, 1.0f}}})
            .build());
    // Styles count from 1, while Ticks fills from index 0: the tick of style n sits at Ticks[n -
    // 1].
    for (int style = 1; style <= art::itemsPerList; ++style) {
        // Style 5, for example, gives column 1 and row 1, so its button sits at (0, -150).
        int column = (style - 1) % 3;
        int row = (style - 1) / 3;
        // Two rows under the title ribbon.
        glm::vec2 at{-300.0f + 300.0f * static_cast<float>(column), 40.0f - 190.0f * static_cast<float>(row)};
        auto& button = ui::button(engine, picker, "Style" + std::to_string(style), "ui/item_frame",
                                  {0.5f, 0.5f}, at, {185.0f, 185.0f});
        auto& look = ui::image(engine, button.gameObject(), "Look",
                               art::itemId("hair/style/" + std::to_string(style) + "/frame", 4), {0.5f, 0.5f},
                               {0.0f, 0.0f}, {150.0f, 150.0f});
        look.preserveAspect = true;
        // The picture and the tick lie over the button, so neither may catch the tap meant for it.
        look.raycastTarget = false;
        auto& tick = ui::image(engine, button.gameObject(), "Tick", "ui/tick", {1.0f, 1.0f}, {-22.0f, -22.0f},
                               {76.0f, 76.0f});
        tick.raycastTarget = false;
        tick.gameObject().setActive(false);
        hair.Ticks.emplace_back(&tick.gameObject());
        // One tap makes two calls on different objects: the host gets this button's tick, the
        // picker's ToolTab the style number.
        button.bind(host, "CacheTick", {eng::Value(eng::Handle<eng::Component>(&tick))});
        button.bind(picker, "ChangeHair", {eng::Value(style)});
    }
    return picker;
}

// The lambda captures nothing, so it can run long after the builder has returned; each call
// creates a fresh pair of flames.
eng::Template fireParticle()
{
    return [](eng::Engine& engine) -> eng::GameObject& {
        auto& root = engine.create("FireParticle");
        for (int side : {-1, 1}) {
            BurstLook fire = bursts::hairFire;
            // The sign flips so both flames lean inwards: the left one, at x = -1.6, heads towards
            // +0.3.
            fire.direction = {-0.3f * static_cast<float>(side), 1.0f};
            addBurst(engine, root, side < 0 ? "Left" : "Right",
                     {1.6f * static_cast<float>(side), -1.0f, 0.0f}, fire);
        }
        root.add<game::close>();
        return root;
    };
}

} // namespace

void buildHairStyleScene(eng::Engine& engine)
{
    buildSceneOpening(engine, 5);

    auto& host = engine.create("HairStyle");
    auto& hair = host.add<game::HairStyleClass>();
    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition(girlPlace);
    anchor.setLocalScale({girlScale, girlScale, 1.0f});
    hair.Parent = &anchor;
    // Where a finger combs the hair (play scripts drag the comb here).
    auto& target = engine.create("HairTarget");
    target.setLocalPosition(hairCentre);
    target.add<eng::TouchArea>().size = {0.2f, 0.2f};

    auto& comb = salon::dragTool(engine, "Comb", "hair/tool/comb", combRest, 0.75f, {1.6f, 0.8f}, nullptr,
                                 eng::synth::swish());
    auto& teeth = comb.gameObject().add<eng::BoxCollider2D>();
    teeth.isTrigger = true;
    teeth.size = {1.5f, 0.5f};
    // The comb is the only entry, at index 0, the number that the comb button passes to
    // EnableInteractiveObject.
    hair.InteractableObjects = {&comb.gameObject()};

    auto& effects = engine.create("CombEffects");
    // The three bursts surround the middle of the hair at y = 3.21: one just above it, two lower
    // at the sides.
    addBurst(engine, effects, "Sparkles", {0.0f, 3.4f, 0.0f},
             bursts::salonSparkles.withColor({1.0f, 0.95f, 0.7f, 1.0f}));
    addBurst(engine, effects, "Hearts", {-1.0f, 2.6f, 0.0f},
             bursts::salonHearts.withColor({1.0f, 0.6f, 0.8f, 1.0f}).withCount(16));
    addBurst(engine, effects, "Stars", {1.0f, 2.6f, 0.0f},
             bursts::salonStars.withColor({1.0f, 0.9f, 0.5f, 1.0f}));
    hair.ParticleSystem = &effects;
    hair.FireParticle = fireParticle();

    hair.source = &host.add<eng::AudioSource>();
    hair.Fx = &engine.create("Fx").add<eng::AudioSource>();
    hair.CombClip = eng::synth::swish();
    hair.ParticleSound = {eng::synth::sparkle(), eng::synth::chime(), eng::synth::pop()};

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& slider =
        salon::progressSlider(engine, canvas, "Slider", {0.5f, 1.0f}, {0.0f, -150.0f}, {720.0f, 56.0f});
    slider.gameObject().setActive(false);
    hair.Slider = &slider;

    game::ToolTab* panel = nullptr;
    // Sets `panel` as well, so this must come before PlayParticle is assigned through it below.
    hair.tab = &stylePicker(engine, canvas, hair, host, panel);
    auto& celebration = engine.create("PanelEffects");
    addBurst(engine, celebration, "Sparkles", {-1.2f, 3.0f, 0.0f},
             bursts::salonSparkles.withColor({1.0f, 0.9f, 0.6f, 1.0f}));
    addBurst(engine, celebration, "Hearts", {1.2f, 3.0f, 0.0f},
             bursts::salonHearts.withColor({1.0f, 0.6f, 0.8f, 1.0f}));
    panel->PlayParticle = &celebration;

    auto& combButton = ui::button(engine, canvas, "CombButton", "ui/button/round", {1.0f, 0.0f},
                                  {-130.0f, 640.0f}, {190.0f, 190.0f});
    auto& combIcon = ui::image(engine, combButton.gameObject(), "Icon", "hair/tool/comb", {0.5f, 0.5f},
                               {0.0f, 0.0f}, {140.0f, 60.0f});
    combIcon.raycastTarget = false;
    combButton.bind(host, "EnableInteractiveObject", {eng::Value(0)});
    combButton.gameObject().setActive(false);
    hair.comb = &combButton.gameObject();

    auto& back = ui::button(engine, canvas, "BackButton", "ui/button/back", {0.0f, 1.0f}, {120.0f, -120.0f},
                            {170.0f, 170.0f});
    hair.Back = &back;

    buildSceneClosing(engine);
}

} // namespace content
