#include "content/burst_looks.h"
#include "content/panels/ad_placements.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/synth.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_target.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/game_manager.h"
#include "game/scenes/drag.h"
#include "game/scenes/eat_mask.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/restaurant_scene.h"
#include "game/scenes/slice_collision.h"
#include "game/ui/alpha_to_and_fro.h"
#include "game/ui/move_to_fro.h"
#include "game/ui/random_particles_play.h"
#include "game/ui/scale_ping_pong.h"
#include "game/ui/scale_to.h"
#include "game/ui/stick_to_object.h"

#include <string>
#include <vector>

namespace content {

namespace {

using game::RestaurantScene;

// Draw order: the girl (10..28) sits behind the table; the counter covers the dining room until the
// view pans to it; the plate and its stack (52 and up) stay on top of both.
constexpr int tableOrder = 40;
constexpr int counterOrder = 44;
constexpr int counterButtonOrder = 46;
constexpr int sideItemOrder = 48;
constexpr int plateOrder = 50;
constexpr int biteOrder = 80;
constexpr int toolOrder = 90;

constexpr glm::vec3 platePlace{0.0f, -1.25f, 0.0f};
constexpr float spawnHeight = 3.6f; // above the plate, where slices are let go
constexpr float plateTableScale = 0.55f;
constexpr float sideItemScale = 0.62f;
constexpr glm::vec2 sliceSize{2.6f, 0.24f};
constexpr int ingredientIdCount = 12; // ids 2 to 13 in the rig's slice list

struct Ingredient {
    int id;
    const char* name;
};
struct FoodTypeArt {
    const char* name;
    const char* label;
    const char* title;
    const char* icon;
    const char* closing; // the closing button's name: one containing "Bun" closes with the bun
    const char* plate;
    std::vector<Ingredient> ingredients;
};
const FoodTypeArt foodTypes[] = {
    {"Burger",
     "Burger",
     "burger",
     "restaurant/icon/burger",
     "Bun",
     "restaurant/plate/1",
     {{2, "Patty"},
      {3, "Cheese"},
      {4, "Lettuce"},
      {5, "Tomato"},
      {6, "Onion"},
      {7, "Pickles"},
      {8, "Bacon"},
      {9, "Egg"}}},
    {"Sandwich",
     "Sandwich",
     "sandwich",
     "restaurant/icon/sandwich",
     "Bread",
     "restaurant/plate/2",
     {{3, "Cheese"},
      {4, "Lettuce"},
      {5, "Tomato"},
      {9, "Egg"},
      {10, "Ham"},
      {11, "Cucumber"},
      {12, "Salami"},
      {13, "Avocado"}}},
};

struct SauceArt {
    const char* name;
    int number; // art number of the bottle and the sauce layer
    eng::Color stream;
    glm::vec2 button; // on the counter
};
const SauceArt sauces[] = {
    {"Ketchup", 1, {0.9f, 0.25f, 0.3f, 1.0f}, {-2.2f, 3.05f}},
    {"Mustard", 2, {0.95f, 0.78f, 0.15f, 1.0f}, {-1.35f, 3.05f}},
};

// How an icon sits in a round counter button: its scale, and the height of its art's middle above
// the art's pivot (item art stands on its foot), in art units, so the icon is centred in the circle.
struct IconFit {
    float scale;
    float middle;
};

// Side items: their names are what a tap at the table is matched by.
struct SideItem {
    const char* name;
    const char* sprite;
    glm::vec2 onTable; // from the table's top edge: on the cloth, either side of the "tap to eat" label
    glm::vec2 button;  // on the counter
    IconFit icon;
};
const SideItem sideItems[] = {
    {"Juice", "restaurant/juice", {2.0f, -0.6f}, {-0.2f, 3.05f}, {0.72f, 1.0f}},
    {"Donut", "restaurant/donut", {1.6f, -1.9f}, {0.65f, 3.05f}, {1.0f, 0.34f}},
    {"Cone1", "restaurant/cone/1", {-2.0f, -0.6f}, {1.5f, 3.05f}, {0.72f, 1.0f}},
    {"Cone2", "restaurant/cone/2", {-1.45f, -1.9f}, {2.35f, 3.05f}, {0.72f, 1.0f}},
};
// The sauce bottles' art is centred on its pivot.
constexpr IconFit bottleIcon{0.8f, 0.0f};

eng::SpriteRenderer& sprite(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                            const std::string& art, int order, glm::vec3 at, float scale = 1.0f)
{
    auto& object = engine.create(name, &parent);
    object.setLocalPosition(at);
    object.setLocalScale({scale, scale, 1.0f});
    auto& renderer = object.add<eng::SpriteRenderer>();
    renderer.sprite = eng::spriteAsset(art);
    renderer.sortingOrder = order;
    return renderer;
}

// The view that pans: "Resturant" settles on the counter, "Reverse" slides the counter away and
// shows the dining room with the girl at her table.
eng::GameObject& counterView(eng::Engine& engine)
{
    auto& view = engine.create("ResturantScene2");
    auto& animator = view.add<eng::Animator>();
    animator.addState(eng::ClipBuilder("Idle", 1.0f).position("", {{0.0f, glm::vec3(0.0f)}}).build(), true);
    animator.addState(eng::ClipBuilder("Resturant", 0.5f)
                          .position("", {{0.0f, {0.0f, 0.25f, 0.0f}}, {0.5f, glm::vec3(0.0f)}})
                          .build());
    animator.addState(eng::ClipBuilder("Reverse", 1.0f)
                          .position("", {{0.0f, glm::vec3(0.0f)}, {1.0f, {0.0f, -11.0f, 0.0f}}})
                          .build());
    constexpr float backgroundScale = 10.0f / 19.2f;
    sprite(engine, view, "Counter", "restaurant/counter", counterOrder, glm::vec3(0.0f), backgroundScale);
    return view;
}

// A round world button on the counter with an icon, pulsing while it can be used.
eng::GameObject& counterButton(eng::Engine& engine, eng::GameObject& view, const std::string& name,
                               const std::string& icon, glm::vec2 at, IconFit fit)
{
    auto& button =
        sprite(engine, view, name, "ui/button/round", counterButtonOrder, {at.x, at.y, 0.0f}, 0.38f)
            .gameObject();
    sprite(engine, button, "Icon", icon, counterButtonOrder + 1, {0.0f, -fit.middle * fit.scale, 0.0f},
           fit.scale);
    button.add<eng::TouchArea>().size = {2.1f, 2.1f};
    button.add<eng::TouchButton>();
    auto& pulse = button.add<eng::PulseTween>();
    pulse.scale = {1.12f, 1.12f};
    pulse.duration = 0.6f;
    return button;
}

eng::GameObject& plateFor(eng::Engine& engine, const FoodTypeArt& food)
{
    auto& plate = engine.create(std::string(food.name) + "Plate");
    plate.setLocalPosition(platePlace);
    plate.add<eng::SpriteRenderer>().sprite = eng::spriteAsset(food.plate);
    plate.get<eng::SpriteRenderer>()->sortingOrder = plateOrder;
    // The top of the bottom bun or bread is what the first slice lands on.
    auto& rest = plate.add<eng::BoxCollider2D>();
    rest.size = {2.8f, 0.4f};
    rest.offset = {0.0f, 0.16f};
    rest.friction = 0.9f;
    auto& shrink = plate.add<game::scaleTo>();
    shrink.MinScale = plateTableScale;
    shrink.setEnabled(false);
    plate.setActive(false);
    return plate;
}

eng::Template sliceTemplate()
{
    return [](eng::Engine& engine) -> eng::GameObject& {
        auto& slice = engine.create("Slice");
        slice.setTag("Sauce");
        slice.add<eng::SpriteRenderer>();
        auto& body = slice.add<eng::Rigidbody2D>();
        body.freezeRotation = true;
        body.linearDamping = 0.5f;
        auto& box = slice.add<eng::BoxCollider2D>();
        box.size = sliceSize;
        box.friction = 0.9f;
        slice.add<game::SliceCollision>();
        return slice;
    };
}

// The dish's eating object rides with the stack: a box for taps and one bite mask per bite.
eng::GameObject& dishMasks(eng::Engine& engine, eng::GameObject& spawnPoint)
{
    auto& dish = engine.create("DishMasks", &spawnPoint);
    dish.setLocalPosition({0.0f, -spawnHeight, 0.0f});
    auto& box = dish.add<eng::BoxCollider3D>();
    box.center = {0.0f, 1.5f, 0.0f};
    box.size = {3.0f, 3.4f, 1.0f};
    box.setEnabled(false);
    dish.add<game::EatMask>().setEnabled(false);
    // Each bite sits at the middle of its edge (as its art is drawn), so the puff shows where it bit.
    constexpr int bites = 5;
    for (int k = 1; k <= bites; ++k) {
        glm::vec3 edge{1.6f - 3.2f * static_cast<float>(k) / bites, 1.85f, 0.0f};
        sprite(engine, dish, "Bite" + std::to_string(k), "restaurant/bite/" + std::to_string(k),
               biteOrder + k, edge)
            .gameObject()
            .setActive(false);
    }
    return dish;
}

// A sauce bottle the player drags over the stack; its stream paints sauce layers (layer 16) only.
eng::GameObject& sauceBottle(eng::Engine& engine, const SauceArt& sauce)
{
    auto& bottle = engine.create(std::string(sauce.name) + "Bottle");
    bottle.setLocalPosition({1.95f, 1.0f, 0.0f});
    bottle.setLocalScale({0.7f, 0.7f, 1.0f});
    auto& look = bottle.add<eng::SpriteRenderer>();
    look.sprite = eng::spriteAsset("restaurant/bottle/" + std::to_string(sauce.number));
    look.sortingOrder = toolOrder;
    auto& area = bottle.add<eng::TouchArea>();
    area.size = {1.1f, 2.2f};
    bottle.add<eng::AudioSource>().clip = eng::synth::swish();
    auto& tool = bottle.add<game::Drag>();

    auto& nozzle = engine.create("Stream", &bottle);
    nozzle.setLocalPosition({0.0f, -1.15f, 0.0f});
    auto& stream = nozzle.add<eng::ParticleSystem>();
    stream.loop = true;
    stream.duration = 1.0f;
    stream.rateOverTime = 40.0f;
    stream.startLifetime = 1.2f;
    stream.startSpeed = 3.5f;
    stream.startSize = 0.14f;
    stream.direction = {0.0f, -1.0f};
    stream.coneAngle = 6.0f;
    stream.gravity = 6.0f;
    stream.startColor = sauce.stream;
    stream.sortingOrder = 10;
    stream.sprite = eng::spriteAsset("ui/particle/dot");
    stream.collision = true;
    stream.collidesWith = eng::layerBit(RestaurantScene::sauceLayerPainting);
    nozzle.add<game::particleCollision>();
    tool.System = &stream;
    // A hand beside the bottle fades in and out until the bottle is picked up.
    auto& hint = sprite(engine, bottle, "Hand", "ui/hand", toolOrder + 1, {-1.0f, -0.3f, 0.0f}, 0.6f);
    hint.gameObject().add<game::AlphaToAndFro>();
    tool.HandIndicator = &hint.gameObject();
    bottle.setActive(false);
    return bottle;
}

// A side item on the table: tapped, it plays its eating animation (enabled by the scene).
eng::GameObject& sideItem(eng::Engine& engine, eng::GameObject& table, const SideItem& item)
{
    auto& object = sprite(engine, table, item.name, item.sprite, sideItemOrder,
                          {item.onTable.x, item.onTable.y, 0.0f}, sideItemScale)
                       .gameObject();
    auto& box = object.add<eng::BoxCollider3D>();
    box.center = {0.0f, 0.9f, 0.0f};
    box.size = {1.0f, 2.0f, 1.0f};
    auto& animator = object.add<eng::Animator>();
    animator.addState(eng::ClipBuilder("Eat", 3.6f)
                          .scale("", {{0.0f, {sideItemScale, sideItemScale, 1.0f}},
                                      {0.4f, {sideItemScale * 1.1f, sideItemScale * 0.9f, 1.0f}},
                                      {0.8f, {sideItemScale * 0.95f, sideItemScale * 1.05f, 1.0f}},
                                      {2.4f, {sideItemScale * 0.65f, sideItemScale * 0.65f, 1.0f}},
                                      {3.6f, {0.0f, 0.0f, 1.0f}}})
                          .build(),
                      true);
    animator.setEnabled(false);
    object.setActive(false);
    return object;
}

// One ingredient panel at the bottom of the screen: eight ingredients with their ticks, the closing
// slice and the undo button.
struct Panel {
    eng::GameObject* root = nullptr;
    eng::Button* closing = nullptr;
    std::vector<eng::Handle<eng::GameObject>> ticks;
};

Panel ingredientPanel(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& host,
                      const FoodTypeArt& food)
{
    Panel panel;
    auto& back = ui::image(engine, canvas, std::string(food.name) + "Panel", "ui/panel", {0.5f, 0.0f},
                           {0.0f, 265.0f}, {1060.0f, 520.0f});
    panel.root = &back.gameObject();
    // Dark on the panel's light ribbon, above the tiles.
    ui::text(engine, *panel.root, "Title", std::string("Stack your ") + food.title + "!", {0.5f, 1.0f},
             {0.0f, -34.0f}, {600.0f, 56.0f}, 42.0f)
        .bold = true;
    panel.ticks.resize(ingredientIdCount);
    constexpr float column = 205.0f;
    auto slot = [&](int index) {
        int row = index / 5;
        int col = index % 5;
        return glm::vec2{(col - 2) * column, 75.0f - row * 200.0f};
    };
    for (std::size_t i = 0; i < food.ingredients.size(); ++i) {
        const Ingredient& ingredient = food.ingredients[i];
        int index = static_cast<int>(i) + (i >= 4 ? 1 : 0);
        auto& button = ui::button(engine, *panel.root, ingredient.name, "ui/item_frame", {0.5f, 0.5f},
                                  slot(index), {190.0f, 190.0f});
        auto& icon = ui::image(engine, button.gameObject(), "Icon",
                               "restaurant/slice/" + std::to_string(ingredient.id + 1), {0.5f, 0.5f},
                               {0.0f, 0.0f}, {170.0f, 90.0f});
        icon.raycastTarget = false;
        auto& tick = ui::image(engine, button.gameObject(), "Tick", "ui/tick", {1.0f, 1.0f}, {-30.0f, -30.0f},
                               {70.0f, 70.0f});
        tick.raycastTarget = false;
        tick.gameObject().setActive(false);
        panel.ticks[static_cast<std::size_t>(ingredient.id - 2)] = &tick.gameObject();
        // Each ingredient goes on once; taking it off again opens its button.
        button.onClick([pressed = eng::Handle<eng::Button>(&button)] { pressed->setEnabled(false); });
        button.bind(host, "PutSlice", {eng::Value(ingredient.id)});
    }
    auto& closing = ui::button(engine, *panel.root, food.closing, "ui/item_frame", {0.5f, 0.5f}, slot(4),
                               {190.0f, 190.0f});
    auto& tick = ui::image(engine, closing.gameObject(), "Tick", "ui/tick", {1.0f, 1.0f}, {-30.0f, -30.0f},
                           {70.0f, 70.0f});
    tick.raycastTarget = false;
    tick.gameObject().setActive(false);
    auto& top = ui::image(engine, closing.gameObject(), "Icon",
                          food.closing == std::string("Bun") ? "restaurant/slice/2" : "restaurant/slice/1",
                          {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 110.0f});
    top.raycastTarget = false;
    closing.interactable = false;
    panel.closing = &closing;

    auto& undo =
        ui::button(engine, *panel.root, "Undo", "ui/button/round", {0.5f, 0.5f}, slot(9), {170.0f, 170.0f});
    ui::image(engine, undo.gameObject(), "Icon", "ui/icon/close", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f})
        .raycastTarget = false;
    undo.bind(host, "DeleteSlice");
    // Closing the dish ends the building: the closing slice is not undone.
    closing.onClick([self = eng::Handle<eng::Button>(&closing),
                     undoObject = eng::Handle<eng::GameObject>(&undo.gameObject())] {
        self->setEnabled(false);
        undoObject->setActive(false);
    });
    closing.bind(host, "FinalSlice", {eng::Value(eng::Handle<eng::GameObject>(&closing.gameObject()))});
    panel.root->setActive(false);
    return panel;
}

eng::Slider& sauceSlider(eng::Engine& engine, eng::GameObject& canvas)
{
    auto& track = ui::image(engine, canvas, "SauceSlider", "ui/slider/track", {0.5f, 1.0f}, {0.0f, -640.0f},
                            {700.0f, 60.0f});
    auto& fill = ui::image(engine, track.gameObject(), "Fill", "ui/slider/fill", {0.5f, 0.5f}, {0.0f, 0.0f},
                           {0.0f, 0.0f});
    eng::rectOf(fill.gameObject()).stretch({-16.0f, -16.0f});
    auto& slider = track.gameObject().add<eng::Slider>();
    slider.interactable = false;
    slider.fillRect = &eng::rectOf(fill.gameObject());
    track.gameObject().setActive(false);
    return slider;
}

// Three bursts of `look` side by side, in pink, gold and blue.
eng::GameObject& effects(eng::Engine& engine, const std::string& name, glm::vec3 at, const BurstLook& look)
{
    auto& parent = engine.create(name);
    parent.setLocalPosition(at);
    const eng::Color colors[] = {
        {1.0f, 0.6f, 0.75f, 1.0f}, {1.0f, 0.9f, 0.45f, 1.0f}, {0.6f, 0.85f, 1.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        addBurst(engine, parent, "Effect" + std::to_string(i), {(i - 1) * 1.6f, 0.0f, -1.0f},
                 look.withColor(colors[i]));
    }
    return parent;
}

// The dining room: where the girl sits, and the table with the side items that can be served.
eng::GameObject& diningRoom(eng::Engine& engine, RestaurantScene& scene)
{
    // The girl sits behind the table, to the left of where her dish is served, her hair inside the
    // screen.
    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition({-1.4f, -4.05f, 0.0f});
    anchor.setLocalScale({0.6f, 0.6f, 1.0f});
    scene.Parent = &anchor;

    auto& table = engine.create("Table");
    table.setLocalPosition({0.0f, -1.5f, 0.0f});
    table.add<eng::SpriteRenderer>().sprite = eng::spriteAsset("restaurant/table");
    table.get<eng::SpriteRenderer>()->sortingOrder = tableOrder;
    for (const SideItem& item : sideItems) {
        scene.Addon.emplace_back(&sideItem(engine, table, item));
    }
    table.setActive(false);
    scene.Table = &table;
    return table;
}

// The counter: the view that pans, with the sauce buttons and bottles and the side-item buttons.
void counter(eng::Engine& engine, eng::GameObject& host, RestaurantScene& scene)
{
    auto& view = counterView(engine);
    scene.ResturantScene2 = &view;
    for (const SauceArt& sauce : sauces) {
        auto& button =
            counterButton(engine, view, sauce.name, "restaurant/bottle/" + std::to_string(sauce.number),
                          sauce.button, bottleIcon);
        button.get<eng::TouchButton>()->bind(host, "SelectAddon", {eng::Value(sauce.number - 1)});
        // Sauces open as the stack grows.
        button.get<eng::TouchButton>()->setEnabled(false);
        button.get<eng::TweenComponent>()->setEnabled(false);
        scene.AllAddon.emplace_back(&button);
        scene.ExtraItems.emplace_back(&sauceBottle(engine, sauce));
        scene.Sauce.push_back(eng::spriteAsset("restaurant/sauce/" + std::to_string(sauce.number)));
    }
    for (std::size_t i = 0; i < std::size(sideItems); ++i) {
        const SideItem& item = sideItems[i];
        auto& button = counterButton(engine, view, std::string(item.name) + "Button", item.sprite,
                                     item.button, item.icon);
        button.get<eng::TouchButton>()->bind(host, "SelectAdd", {eng::Value(static_cast<int>(i))});
        scene.AllAddon.emplace_back(&button);
    }
}

// The plates, the point the slices fall from (the stack's parent) and the dish's bite masks.
void dish(eng::Engine& engine, RestaurantScene& scene)
{
    for (const FoodTypeArt& food : foodTypes) {
        scene.plates.emplace_back(&plateFor(engine, food));
    }
    auto& spawn = engine.create("SpawnPoint");
    spawn.setLocalPosition({0.0f, spawnHeight, 0.0f});
    scene.SpawnPoint = &spawn;
    scene.Slice = sliceTemplate();
    scene.EatMask = &dishMasks(engine, spawn);
}

// The hand that points at the dish once it is served, and the words that say what to do; both go
// at the first tap.
void tableHint(eng::Engine& engine, eng::GameObject& table, eng::GameObject& canvas, RestaurantScene& scene)
{
    auto& hand = sprite(engine, table, "Hand", "ui/hand", toolOrder, {0.75f, 1.1f, 0.0f}, 0.45f).gameObject();
    hand.add<game::MoveToFro>().DistanceToCover = {0.25f, -0.25f};
    auto& ribbon =
        ui::image(engine, canvas, "TapToEat", "ui/panel", {0.5f, 0.0f}, {0.0f, 480.0f}, {420.0f, 104.0f});
    ribbon.raycastTarget = false;
    ui::text(engine, ribbon.gameObject(), "Text", "Tap to eat!", {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 64.0f},
             46.0f)
        .bold = true;
    ribbon.gameObject().setActive(false);
    hand.add<game::ShowsWith>().Companion = &ribbon.gameObject();
    hand.setActive(false);
    scene.Hand = &hand;
}

// The day's menu, written on the counter's board and panning with it.
void menuBoard(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& view)
{
    constexpr eng::Color chalk{0.99f, 0.97f, 0.93f, 1.0f};
    constexpr eng::Color yellowChalk{1.0f, 0.9f, 0.55f, 1.0f};
    auto& board = ui::element(engine, canvas, "MenuBoard", {0.5f, 1.0f}, {0.0f, -200.0f}, {330.0f, 150.0f});
    ui::text(engine, board, "Title", "Today's menu", {0.5f, 1.0f}, {0.0f, -42.0f}, {330.0f, 60.0f}, 40.0f,
             eng::TextAlign::MiddleCenter, chalk)
        .bold = true;
    ui::text(engine, board, "Dishes", "Burger & Sandwich", {0.5f, 0.0f}, {0.0f, 40.0f}, {330.0f, 56.0f},
             32.0f, eng::TextAlign::MiddleCenter, yellowChalk);
    // The board's writing area, left of its heart, in the counter's world units.
    auto& stick = board.add<game::StickToObject>();
    stick.Target = &view;
    stick.offset = {-0.33f, 3.96f, 0.0f};
}

void sceneEffects(eng::Engine& engine, RestaurantScene& scene)
{
    scene.ParticleSystem = &addBurst(engine.create("Splash"), bursts::sauceSplash);
    scene.EatPopParticle = &addBurst(engine.create("EatPop"), bursts::eatPop);
    scene.PlayParticle = &effects(engine, "PlayParticle", {0.0f, 1.0f, 0.0f}, bursts::dishCelebration);
    auto& fireworks = effects(engine, "Fireparticles", {0.0f, 2.2f, 0.0f}, bursts::dishFirework);
    fireworks.setActive(false);
    scene.Fireparticles = &fireworks;

    // Sparkles now and then over the counter and the dining room.
    auto& ambient = engine.create("AmbientSparkles");
    ambient.add<game::RandomParticlesPlay>();
    for (auto [x, y] : {std::pair{-1.8f, 3.8f}, {1.7f, 2.4f}, {-0.6f, 1.2f}}) {
        addBurst(engine, ambient, "Sparkle", {x, y, -1.0f}, bursts::roomSparkle);
    }
}

// The food-type choice and, per food type, its ingredient panel.
void foodTypeChoices(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& host,
                     RestaurantScene& scene)
{
    for (std::size_t id = 0; id < std::size(foodTypes); ++id) {
        const FoodTypeArt& food = foodTypes[id];
        const bool left = id == 0;
        auto& choice = ui::button(engine, canvas, std::string(food.name) + "Button", "ui/item_frame",
                                  {0.5f, 0.5f}, {left ? -230.0f : 230.0f, -260.0f}, {380.0f, 380.0f});
        ui::image(engine, choice.gameObject(), "Icon", food.icon, {0.5f, 0.5f}, {0.0f, 30.0f},
                  {260.0f, 260.0f})
            .raycastTarget = false;
        ui::text(engine, choice.gameObject(), "Label", food.label, {0.5f, 0.0f}, {0.0f, 60.0f},
                 {340.0f, 70.0f}, 50.0f)
            .bold = true;
        choice.gameObject().add<game::ScalePingPong>().MinScale = 1.06f;
        choice.bind(host, "EnableFoodType", {eng::Value(static_cast<int>(id))});
        scene.ItemButtons.emplace_back(&choice.gameObject());

        Panel panel = ingredientPanel(engine, canvas, host, food);
        scene.FoodType.emplace_back(panel.root);
        scene.Breads.emplace_back(panel.closing);
        (left ? scene.Ticks : scene.Ticks2) = panel.ticks;
    }
}

// The way to the table once the dish is closed, and the way home.
void sceneButtons(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& host, RestaurantScene& scene)
{
    auto& serve = ui::button(engine, canvas, "Back", "ui/button/next", {1.0f, 1.0f}, {-130.0f, -130.0f},
                             {190.0f, 190.0f});
    serve.gameObject().add<game::ScalePingPong>().MinScale = 1.1f;
    serve.onClick([object = eng::Handle<eng::GameObject>(&serve.gameObject())] { object->setActive(false); });
    serve.bind(host, "BackToResturant");
    serve.gameObject().setActive(false);
    scene.Back = &serve.gameObject();
    auto& home = ui::button(engine, canvas, "BackHome", "ui/button/home", {0.0f, 1.0f}, {120.0f, -120.0f},
                            {170.0f, 170.0f});
    scene.BackHome = &home;
}

} // namespace

void buildRestaurantScene(eng::Engine& engine)
{
    buildSceneOpening(engine, 7);

    auto& host = engine.create("RestaurantScene");
    auto& scene = host.add<RestaurantScene>();
    scene.Fx = &host.add<eng::AudioSource>();
    scene.EatEffect = eng::synth::pop();
    scene.SauceClip = eng::synth::swish();
    scene.PlayPanelEffect = eng::synth::tapClick();
    scene.EffectClips = {eng::synth::chime(), eng::synth::sparkle()};

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& table = diningRoom(engine, scene);
    counter(engine, host, scene);
    menuBoard(engine, canvas, scene.ResturantScene2.require());
    dish(engine, scene);
    tableHint(engine, table, canvas, scene);
    sceneEffects(engine, scene);

    foodTypeChoices(engine, canvas, host, scene);
    scene.Slider = &sauceSlider(engine, canvas);
    sceneButtons(engine, canvas, host, scene);

    // An interstitial as the counter opens, as in the other salons.
    addSalonAds(engine);

    buildSceneClosing(engine);
}

} // namespace content
