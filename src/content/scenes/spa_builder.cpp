#include "content/burst_looks.h"
#include "content/character_rig.h"
#include "content/scenes/salon_parts.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/synth.h"
#include "engine/input/input.h"
#include "engine/input/object_touches.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "game/character/character_controller.h"
#include "game/scenes/drag.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/spa.h"

#include <array>
#include <optional>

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

// A washing tool's stream: the particles it throws from its nozzle, which take the cream off.
struct Stream {
    void (*look)(eng::ParticleSystem&); // how its particles are drawn
    glm::vec2 nozzle;
    glm::vec2 direction;
    float speed;
};

// How a tool meets the face: a cream jar paints the cream where its box touches; a rinsing tool (tag
// "towel", on the rinse layer) is reached by the face water and passes over the cream unpainted.
enum class Contact { None, Paints, Rinses };

// The six tool buttons, top to bottom; the button's index is its tool's index in DragItems. A new
// tool is one row.
struct ToolRow {
    const char* name;
    const char* sprite;
    eng::AudioClipRef (*sound)(); // played while the tool moves
    std::optional<Stream> stream;
    Contact contact;
    glm::vec2 contactSize;
    bool opens; // whether any step of the treatment opens its button
};
const std::array<ToolRow, 6> toolRows{{
    {"MintCream", "spa/tool/jar_mint", eng::synth::pop, std::nullopt, Contact::Paints, {1.2f, 1.0f}, true},
    {"LilacCream", "spa/tool/jar_lilac", eng::synth::pop, std::nullopt, Contact::Paints, {1.2f, 1.0f}, true},
    {"Shower",
     "spa/tool/shower",
     eng::synth::swish,
     Stream{sprayLook, {-0.25f, -0.35f}, {-0.35f, -1.0f}, 5.0f},
     Contact::Rinses,
     {1.4f, 1.2f},
     true},
    {"Sponge",
     "spa/tool/sponge",
     eng::synth::pop,
     Stream{foamLook, {0.0f, -0.4f}, {0.0f, -1.0f}, 3.0f},
     Contact::None,
     {},
     true},
    {"Roller", "spa/tool/roller", eng::synth::pop, std::nullopt, Contact::Paints, {1.2f, 1.0f}, false},
    {"Towel", "spa/tool/towel", eng::synth::pop, std::nullopt, Contact::Rinses, {1.9f, 1.3f}, true},
}};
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
    dripLook(drops);
    drops.sortingOrder = salon::effectOrder;
    drops.collision = true;
    drops.collidesWith = eng::layerBit(rinseLayer);
    dropsObject.add<game::particleCollision>();
    water.setActive(false);
    return water;
}

// A stream from a washing tool that takes the cream off where it lands.
void washStream(eng::Engine& engine, game::Drag& tool, void (*look)(eng::ParticleSystem&), glm::vec2 nozzle,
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
    look(particles);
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

void paintCollider(game::Drag& tool, glm::vec2 size)
{
    auto& box = tool.gameObject().add<eng::BoxCollider2D>();
    box.isTrigger = true;
    box.size = size;
}

std::vector<eng::Handle<eng::GameObject>> buildTools(eng::Engine& engine)
{
    std::vector<eng::Handle<eng::GameObject>> tools;
    for (const ToolRow& row : toolRows) {
        game::Drag& tool =
            salon::dragTool(engine, row.name, row.sprite, toolRest, 1.25f, toolTouch, row.sound());
        if (row.stream) {
            washStream(engine, tool, row.stream->look, row.stream->nozzle, row.stream->direction,
                       row.stream->speed);
        }
        switch (row.contact) {
        case Contact::None:
            break;
        case Contact::Paints:
            paintCollider(tool, row.contactSize);
            break;
        case Contact::Rinses:
            rinseCollider(tool, row.contactSize);
            break;
        }
        tools.emplace_back(&tool.gameObject());
    }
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

// A finger that presses an open tool button and moves off it takes the tool with it: the press counts
// as the button's tap, and the tool comes out under the finger, already held.
void pickUpOnDragOut(eng::Engine& engine, eng::Button& button, eng::GameObject& tool)
{
    button.onDragOut(
        [&engine, pressed = eng::Handle<eng::Button>(&button), item = eng::Handle<eng::GameObject>(&tool)] {
            pressed.require().click();
            eng::GameObject* out = item.get();
            eng::Camera* camera = eng::Camera::main(engine);
            if (out == nullptr || !out->activeInHierarchy() || camera == nullptr) {
                return;
            }
            glm::vec3 finger = camera->screenToWorld(eng::Input::of(engine).pointerPosition());
            out->setPosition({finger.x, finger.y, out->position().z});
            eng::ObjectTouches::of(engine).hold(*out);
        });
}

eng::GameObject& fireworks(eng::Engine& engine)
{
    auto& root = engine.create("FireWorks");
    const glm::vec2 spots[] = {{-1.8f, 3.2f}, {1.6f, 3.6f}, {-0.2f, 2.2f}, {1.9f, 1.0f}, {-1.9f, 0.8f}};
    const eng::Color colours[] = {{1.0f, 0.6f, 0.8f, 1.0f},
                                  {0.7f, 0.85f, 1.0f, 1.0f},
                                  {1.0f, 0.9f, 0.5f, 1.0f},
                                  {0.7f, 1.0f, 0.85f, 1.0f},
                                  {0.85f, 0.7f, 1.0f, 1.0f}};
    for (int i = 0; i < 5; ++i) {
        BurstLook shell = bursts::spaFirework.withColor(colours[i]);
        shell.cycle = 0.9f + 0.15f * static_cast<float>(i);
        addBurst(engine, root, "Firework" + std::to_string(i), {spots[i], 0.0f}, shell);
    }
    root.setActive(false);
    return root;
}

// The girl in her saved hairstyle, with the layers the steps show on her face and the point where a
// finger works on it.
void spaGirl(eng::Engine& engine, game::spa& controller)
{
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
}

// What a finished step and the finished treatment set off, and their sounds.
void celebrations(eng::Engine& engine, eng::GameObject& host, game::spa& controller)
{
    auto& effects = engine.create("SpaParticle");
    addBurst(engine, effects, "Sparkles", {-0.47f, 1.0f, 0.0f},
             bursts::salonSparkles.withColor({1.0f, 0.95f, 0.7f, 1.0f}));
    addBurst(engine, effects, "Hearts", {-0.47f, 0.6f, 0.0f},
             bursts::salonHearts.withColor({1.0f, 0.6f, 0.75f, 1.0f}));
    addBurst(engine, effects, "Confetti", {-0.47f, 1.4f, 0.0f}, bursts::salonConfetti);
    controller.SpaParticle = &effects;
    controller.FireWorks = &fireworks(engine);

    controller.PlayEffect = &host.add<eng::AudioSource>();
    controller.Particleclip = {eng::synth::chime(), eng::synth::sparkle()};
    controller.TowelClip = eng::synth::swish();
}

// The hand that points at the open tool button, moved beside it by the controller.
eng::GameObject& trayHand(eng::Engine& engine, eng::GameObject& canvas)
{
    auto& hand = ui::element(engine, canvas, "Hand", {1.0f, 0.5f}, {-250.0f, 0.0f}, {170.0f, 196.0f});
    auto& pointer =
        ui::image(engine, hand, "Pointer", "ui/hand", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 196.0f});
    pointer.raycastTarget = false;
    auto& bob = pointer.gameObject().add<eng::BobTween>();
    bob.offset = {25.0f, 25.0f, 0.0f};
    bob.duration = 0.5f;
    hand.setActive(false);
    return hand;
}

// The column of tool buttons. Each hands over its tool and shows the step's progress bar; the tray's
// hand then gives way to the tool's own hint, which points where to act next.
void toolTray(eng::Engine& engine, eng::GameObject& column, eng::GameObject& host, game::spa& controller)
{
    for (std::size_t i = 0; i < toolRows.size(); ++i) {
        auto& button = toolButton(engine, column, toolRows[i], static_cast<int>(i));
        button.bind(host, "SelecDragItem", {eng::Value(static_cast<int>(i))});
        button.onClick(
            [bar = eng::Handle<eng::GameObject>(&controller.slider->gameObject()), tray = controller.Hand] {
                if (bar) {
                    bar->setActive(true);
                }
                if (tray) {
                    tray->setActive(false);
                }
            });
        pickUpOnDragOut(engine, button, *controller.DragItems[i]);
        // A tool that never opens in this treatment gets no highlight.
        if (!toolRows[i].opens) {
            button.gameObject().get<eng::Outline>()->setEnabled(false);
        }
        controller.buttons.emplace_back(&button);
    }
}

void hintRibbon(eng::Engine& engine, eng::GameObject& canvas, game::spa& controller)
{
    auto& tip = ui::image(engine, canvas, "HandIndicator", "ui/panel", {0.5f, 1.0f}, {-40.0f, -250.0f},
                          {880.0f, 104.0f});
    tip.raycastTarget = false;
    // One line, well inside the ribbon's border.
    ui::text(engine, tip.gameObject(), "Tip", "Follow the hand to pamper her skin!", {0.5f, 0.5f},
             {0.0f, 0.0f}, {820.0f, 64.0f}, 38.0f);
    controller.handIndicator = &tip.gameObject();
}

void backButton(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& host, game::spa& controller)
{
    auto& back = ui::button(engine, canvas, "BackButton", "ui/button/next", {0.5f, 0.0f}, {-40.0f, 170.0f},
                            {200.0f, 200.0f});
    back.bind(host, "GoBack", {eng::Value(0.0f)});
    back.gameObject().setActive(false);
    controller.BackButton = &back;
}

} // namespace

void buildSpaScene(eng::Engine& engine)
{
    buildSceneOpening(engine, 3);
    // Washing and drying tools pass over the cream without painting it.
    eng::Physics2D::of(engine).setLayerCollision(creamLayer, rinseLayer, false);

    auto& host = engine.create("Spa");
    auto& controller = host.add<game::spa>();
    spaGirl(engine, controller);
    controller.DragItems = buildTools(engine);
    celebrations(engine, host, controller);

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& column =
        ui::image(engine, canvas, "ToolColumn", "ui/panel", {1.0f, 0.5f}, {-100.0f, 0.0f}, {196.0f, 1060.0f});
    column.raycastTarget = false;
    // Left of the shelf with the candles, which it would otherwise cover.
    auto& slider =
        salon::progressSlider(engine, canvas, "Slider", {0.5f, 1.0f}, {-170.0f, -150.0f}, {540.0f, 56.0f});
    slider.gameObject().setActive(false);
    controller.slider = &slider;
    controller.Hand = &trayHand(engine, canvas);
    toolTray(engine, column.gameObject(), host, controller);
    hintRibbon(engine, canvas, controller);
    backButton(engine, canvas, host, controller);

    buildSceneClosing(engine);
}

} // namespace content
