#include <array>

#include "content/character_rig.h"
#include "content/scenes/salon_parts.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/synth.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"
#include "game/scenes/drag.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/spa.h"

namespace content {

namespace {

// The spa girl is shown from the waist up, her face large: girl units times this scale, placed so
// her face is a little left of the screen's centre (the tool buttons stand on the right).
constexpr float girlScale = 1.95f;
constexpr glm::vec2 girlPlace{-0.5f, -12.0f};
// Her face in her own units (origin between her feet): centre and size.
constexpr glm::vec2 faceCentre{0.0f, 6.28f};
constexpr glm::vec2 faceSize{1.8f, 2.0f};

// Layers: the cream areas, and the tools that wash or dry (whose colliders must not paint the
// cream, but which the face water reaches).
constexpr int creamLayer = 20;
constexpr int rinseLayer = 21;
constexpr int faceLayerOrder = 25;

// The six tool buttons, top to bottom; the button's index is its tool's index in DragItems.
struct ToolRow {
    const char* name;
    const char* sprite;
};
constexpr std::array<ToolRow, 6> toolRows{{{"MintCream", "spa/tool/jar_mint"},
                                           {"LilacCream", "spa/tool/jar_lilac"},
                                           {"Shower", "spa/tool/shower"},
                                           {"Sponge", "spa/tool/sponge"},
                                           {"Roller", "spa/tool/roller"},
                                           {"Towel", "spa/tool/towel"}}};
constexpr glm::vec2 toolRest{-1.0f, -3.55f};
constexpr glm::vec2 toolTouch{1.7f, 1.4f};

eng::GameObject& faceLayer(eng::Engine& engine, eng::GameObject& pose, const std::string& name,
                           const std::string& sprite, float alpha)
{
    auto& layer = engine.create(name, &pose);
    auto& renderer = layer.add<eng::SpriteRenderer>();
    renderer.sprite = eng::spriteAsset(sprite);
    renderer.sortingOrder = faceLayerOrder;
    renderer.color = {1.0f, 1.0f, 1.0f, alpha};
    return layer;
}

// A cream layer with its one "Soap" area (the mask sprite, faded in by the cream tool and out by the
// washing tools) and, as the area's child 0, the dashed outline that shows where to work.
eng::GameObject& creamLayerObject(eng::Engine& engine, eng::GameObject& pose, const std::string& name,
                                  const std::string& sprite)
{
    auto& layer = engine.create(name, &pose);
    auto& area = faceLayer(engine, layer, name + "Area", sprite, 0.0f);
    area.setTag("Soap");
    area.setLayer(creamLayer);
    auto& box = area.add<eng::BoxCollider2D>();
    box.isTrigger = true;
    box.size = faceSize;
    box.offset = faceCentre;
    faceLayer(engine, area, "Outline", "spa/outline", 0.9f);
    layer.setActive(false);
    return layer;
}

// The drops on a wet face: the picture, and (child 0) the drops falling off it, which report the towel
// (or the shower) passing over them.
eng::GameObject& faceWater(eng::Engine& engine, eng::GameObject& pose)
{
    auto& water = faceLayer(engine, pose, "FaceWater", "spa/water", 1.0f);
    auto& dropsObject = engine.create("Drops", &water);
    dropsObject.setLocalPosition({faceCentre.x, faceCentre.y - 0.2f, 0.0f});
    auto& drops = dropsObject.add<eng::ParticleSystem>();
    drops.loop = true;
    drops.playOnAwake = true;
    drops.duration = 2.0f;
    drops.rateOverTime = 10.0f;
    drops.startLifetime = 1.2f;
    drops.startSpeed = 0.3f;
    drops.direction = {0.0f, -1.0f};
    drops.coneAngle = 30.0f;
    drops.radius = 1.6f;
    drops.gravity = 1.5f;
    drops.startSize = 0.2f;
    drops.sprite = eng::spriteAsset("spa/particle/drop");
    drops.sortingOrder = salon::effectOrder;
    drops.collision = true;
    drops.collidesWith = eng::layerBit(rinseLayer);
    dropsObject.add<game::particleCollision>();
    water.setActive(false);
    return water;
}

// A stream from a washing tool that takes the cream off where it lands.
void washStream(eng::Engine& engine, game::Drag& tool, const std::string& sprite, glm::vec2 nozzle,
                glm::vec2 direction, float speed)
{
    auto& stream = engine.create("Stream", &tool.gameObject());
    stream.setLocalPosition({nozzle.x, nozzle.y, 0.0f});
    auto& particles = stream.add<eng::ParticleSystem>();
    particles.loop = true;
    particles.duration = 1.0f;
    particles.rateOverTime = 40.0f;
    particles.startLifetime = 0.45f;
    particles.startSpeed = speed;
    particles.direction = direction;
    particles.coneAngle = 14.0f;
    particles.startSize = 0.2f;
    particles.sprite = eng::spriteAsset(sprite);
    particles.sortingOrder = salon::effectOrder;
    particles.collision = true;
    particles.collidesWith = eng::layerBit(creamLayer);
    stream.add<game::particleCollision>();
    tool.System = &particles;
}

void rinseCollider(game::Drag& tool, glm::vec2 size)
{
    tool.gameObject().setTag("towel");
    tool.gameObject().setLayer(rinseLayer);
    auto& box = tool.gameObject().add<eng::BoxCollider2D>();
    box.isTrigger = true;
    box.size = size;
}

std::vector<eng::Handle<eng::GameObject>> buildTools(eng::Engine& engine)
{
    std::vector<eng::Handle<eng::GameObject>> tools;
    for (const ToolRow& row : toolRows) {
        auto sound = std::string(row.name) == "Shower" ? eng::synth::swish() : eng::synth::pop();
        tools.emplace_back(&salon::dragTool(engine, row.name, row.sprite, toolRest, 1.25f, toolTouch, sound).gameObject());
    }
    // The creams paint where their jar touches the face.
    for (int jar : {0, 1}) {
        auto& box = tools[static_cast<std::size_t>(jar)]->add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {1.2f, 1.0f};
    }
    washStream(engine, *tools[2]->get<game::Drag>(), "spa/particle/drop", {-0.25f, -0.35f}, {-0.35f, -1.0f}, 5.0f);
    rinseCollider(*tools[2]->get<game::Drag>(), {1.4f, 1.2f});
    washStream(engine, *tools[3]->get<game::Drag>(), "spa/particle/bubble", {0.0f, -0.4f}, {0.0f, -1.0f}, 3.0f);
    auto& roller = tools[4]->add<eng::BoxCollider2D>();
    roller.isTrigger = true;
    roller.size = {1.2f, 1.0f};
    rinseCollider(*tools[5]->get<game::Drag>(), {1.9f, 1.3f});
    return tools;
}

eng::Button& toolButton(eng::Engine& engine, eng::GameObject& column, const ToolRow& row, int index)
{
    auto& button = ui::button(engine, column, row.name + std::string("Button"), "ui/item_frame", {0.5f, 1.0f},
                              {0.0f, -95.0f - 170.0f * static_cast<float>(index)}, {165.0f, 165.0f});
    auto& icon = ui::image(engine, button.gameObject(), "Icon", row.sprite, {0.5f, 0.5f}, {0.0f, 4.0f},
                           {118.0f, 118.0f});
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    button.interactable = false;
    auto& outline = button.gameObject().add<eng::Outline>();
    outline.effectColor = {1.0f, 0.5f, 0.7f, 0.9f};
    outline.effectDistance = {6.0f, -6.0f};
    button.gameObject().add<eng::PulseTween>().scale = {1.08f, 1.08f};
    return button;
}

eng::GameObject& fireworks(eng::Engine& engine)
{
    auto& root = engine.create("FireWorks");
    const glm::vec2 spots[] = {{-1.8f, 3.2f}, {1.6f, 3.6f}, {-0.2f, 2.2f}, {1.9f, 1.0f}, {-1.9f, 0.8f}};
    const eng::Color colours[] = {{1.0f, 0.6f, 0.8f, 1.0f}, {0.7f, 0.85f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.5f, 1.0f},
                                  {0.7f, 1.0f, 0.85f, 1.0f}, {0.85f, 0.7f, 1.0f, 1.0f}};
    for (int i = 0; i < 5; ++i) {
        auto& shell = salon::burst(engine, root, "Firework" + std::to_string(i), "ui/sparkle", spots[i], colours[i], 30);
        shell.loop = true;
        shell.duration = 0.9f + 0.15f * static_cast<float>(i);
        shell.playOnAwake = true;
        shell.startSpeed = 2.2f;
    }
    root.setActive(false);
    return root;
}

} // namespace

void buildSpaScene(eng::Engine& engine)
{
    buildMainCamera(engine);
    buildBackground(engine, 3);
    engine.create("EventSystem").add<eng::EventSystem>();
    // Washing and drying tools pass over the cream without painting it.
    eng::Physics2D::of(engine).setLayerCollision(creamLayer, rinseLayer, false);

    auto& host = engine.create("Spa");
    auto& controller = host.add<game::spa>();

    // The girl, held still for the treatment, wearing her saved hairstyle.
    auto& girlRoot = engine.create("SpaGirl");
    girlRoot.setLocalPosition({girlPlace.x, girlPlace.y, 0.0f});
    girlRoot.setLocalScale({girlScale, girlScale, 1.0f});
    CharacterRig rig = buildCharacter(engine, girlRoot);
    auto& girl = rig.controller->gameObject();
    girl.setLocalPosition({0.0f, 0.0f, 0.0f});
    // She holds still for the treatment (no idle sway): her big layers then draw at one size.
    girl.get<eng::Animator>()->setEnabled(false);
    if (auto style = savedHairStyle(engine)) {
        wearHairStyle(*rig.hairRig, *style);
    }
    auto& pose = girl.child(0);
    controller.Girl = &girl;
    controller.Soap = &creamLayerObject(engine, pose, "Soap", "spa/cream/mint");
    controller.Bleech = &creamLayerObject(engine, pose, "Bleech", "spa/cream/lilac");
    controller.FaceWater = &faceWater(engine, pose);
    // Where a finger lands to work on the face (play scripts drag the tools here).
    auto& target = engine.create("FaceTarget", &pose);
    target.setLocalPosition({faceCentre.x, faceCentre.y, -0.5f});
    target.add<eng::TouchArea>().size = {0.2f, 0.2f};

    controller.DragItems = buildTools(engine);

    auto& effects = engine.create("SpaParticle");
    salon::burst(engine, effects, "Sparkles", "ui/sparkle", {-0.47f, 1.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    salon::burst(engine, effects, "Hearts", "ui/particle/heart", {-0.47f, 0.6f}, {1.0f, 0.6f, 0.75f, 1.0f});
    salon::burst(engine, effects, "Confetti", "ui/particle/confetti", {-0.47f, 1.4f}, {1.0f, 0.75f, 0.85f, 1.0f});
    controller.SpaParticle = &effects;
    controller.FireWorks = &fireworks(engine);

    controller.PlayEffect = &host.add<eng::AudioSource>();
    controller.Particleclip = {eng::synth::chime(), eng::synth::sparkle()};
    controller.TowelClip = eng::synth::swish();

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& column = ui::image(engine, canvas, "ToolColumn", "ui/panel", {1.0f, 0.5f}, {-100.0f, 0.0f},
                             {196.0f, 1060.0f});
    column.raycastTarget = false;
    auto& slider = salon::progressSlider(engine, canvas, "Slider", {0.5f, 1.0f}, {-40.0f, -150.0f}, {680.0f, 56.0f});
    slider.gameObject().setActive(false);
    controller.slider = &slider;
    for (std::size_t i = 0; i < toolRows.size(); ++i) {
        auto& button = toolButton(engine, column.gameObject(), toolRows[i], static_cast<int>(i));
        // The button hands over its tool and shows the step's progress bar.
        button.bind(host, "SelecDragItem", {eng::Value(static_cast<int>(i))});
        button.onClick([bar = eng::Handle<eng::GameObject>(&slider.gameObject())] {
            if (bar) {
                bar->setActive(true);
            }
        });
        controller.buttons.emplace_back(&button);
    }
    // The roller never opens in this treatment: no highlight for it.
    controller.buttons[4]->gameObject().get<eng::Outline>()->setEnabled(false);

    auto& hand = ui::element(engine, canvas, "Hand", {1.0f, 0.5f}, {-250.0f, 0.0f}, {170.0f, 196.0f});
    auto& pointer = ui::image(engine, hand, "Pointer", "ui/hand", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 196.0f});
    pointer.raycastTarget = false;
    auto& bob = pointer.gameObject().add<eng::BobTween>();
    bob.offset = {25.0f, 25.0f, 0.0f};
    bob.duration = 0.5f;
    hand.setActive(false);
    controller.Hand = &hand;
    auto& tip = ui::image(engine, canvas, "HandIndicator", "ui/panel", {0.5f, 1.0f}, {-40.0f, -250.0f},
                          {860.0f, 96.0f});
    tip.raycastTarget = false;
    ui::text(engine, tip.gameObject(), "Tip", "Follow the hand to pamper her skin!", {0.5f, 0.5f}, {0.0f, 0.0f},
             {820.0f, 80.0f}, 44.0f);
    controller.handIndicator = &tip.gameObject();

    auto& back = ui::button(engine, canvas, "BackButton", "ui/button/next", {0.5f, 0.0f}, {-40.0f, 170.0f},
                            {200.0f, 200.0f});
    back.bind(host, "GoBack", {eng::Value(0.0f)});
    back.gameObject().setActive(false);
    controller.BackButton = &back;

    auto& crossPromotion = engine.create("CrossPromotion");
    auto& overlay = buildLoadingOverlay(engine);
    overlay.add<game::Loading_Deactivate>().CrossPromotion = &crossPromotion;
}

} // namespace content
