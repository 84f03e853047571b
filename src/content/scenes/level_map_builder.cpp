#include "content/ambient_movers.h"
#include "content/burst_looks.h"
#include "content/panels/ad_placements.h"
#include "content/panels/promo_panels.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/app/close.h"
#include "game/app/level_selection.h"
#include "game/app/panel_back_key.h"

namespace content {

namespace {

constexpr eng::Color lockedTint{0.62f, 0.58f, 0.66f, 1.0f};
constexpr float mapHeight = 3840.0f;

struct Spot {
    const char* name; // the button's name, which the locked panel shows
    const char* label;
    glm::vec2 art; // centre on the map art (its user units, y down, origin at the map's centre)
};
// Scenes 3 to 10, bottom to top along the path.
const Spot spots[] = {
    {"Spa", "Spa", {219.0f, 1529.0f}},
    {"Makeup", "Makeup", {-96.0f, 1094.0f}},
    {"Hair", "Hair Salon", {-74.0f, 559.0f}},
    {"Boutique", "Boutique", {223.0f, 119.0f}},
    {"Restaurant", "Restaurant", {-308.0f, -267.0f}},
    {"Photoshoot", "Photo Shoot", {197.0f, -652.0f}},
    {"Gym", "Gym", {-9.0f, -1124.0f}},
    {"Theatre", "Theatre", {-182.0f, -1602.0f}},
};

eng::Template firework(eng::Color color)
{
    return [color](eng::Engine& engine) -> eng::GameObject& {
        auto& object = engine.create("Firework");
        addBurst(object, bursts::mapFirework.withColor(color));
        object.add<game::close>();
        return object;
    };
}

// The map scrolls; its content holds the art, the eight buttons and what moves with them.
eng::GameObject& addScrollingMap(eng::Engine& engine, eng::GameObject& canvas, game::LevelSelection& map)
{
    auto& view = engine.create("ScrollView", &canvas);
    eng::rectOf(view).stretch();
    view.add<eng::RectMask>();
    auto& scroll = view.add<eng::ScrollRect>();
    auto& content = engine.create("MapContent", &view);
    auto& contentRect = eng::rectOf(content);
    contentRect.place({0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, mapHeight});
    content.add<eng::Image>().sprite = eng::spriteAsset("bg/2");
    auto& mapAnimator = content.add<eng::Animator>();
    mapAnimator.addState(eng::ClipBuilder("Idle", 1.0f).loop().build(), true);
    map.Level1Animator = &mapAnimator;
    scroll.content = &contentRect;
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.setVerticalNormalizedPosition(0.0f);
    return content;
}

// One button per scene on its plaza: the badge, the scene's picture (tinted and padlocked until
// the counter opens it), its name below.
void addSceneButtons(eng::Engine& engine, eng::GameObject& content, eng::GameObject& mapObject,
                     game::LevelSelection& map)
{
    for (int i = 0; i < 8; ++i) {
        const Spot& spot = spots[i];
        int scene = i + 3;
        glm::vec2 at{spot.art.x, -spot.art.y};
        auto& badge = ui::image(engine, content, std::string("Badge") + spot.name, "ui/level_button",
                                {0.5f, 0.5f}, at, {260.0f, 260.0f});
        badge.raycastTarget = false;
        auto& button = ui::button(engine, content, spot.name, "map/scene/" + std::to_string(scene),
                                  {0.5f, 0.5f}, at, {196.0f, 196.0f});
        button.gameObject().get<eng::Image>()->color = lockedTint;
        auto& lock = ui::image(engine, button.gameObject(), "Lock", "ui/lock", {1.0f, 0.0f}, {-20.0f, 20.0f},
                               {110.0f, 110.0f});
        lock.raycastTarget = false;
        ui::text(engine, button.gameObject(), "Name", spot.label, {0.5f, 0.0f}, {0.0f, -60.0f},
                 {360.0f, 70.0f}, 46.0f, eng::TextAlign::MiddleCenter, ui::ink)
            .bold = true;
        button.gameObject().add<eng::PulseTween>().scale = {1.08f, 1.08f};
        // The map plays its own click for a tap on an open scene.
        button.pressSound = false;
        button.bind(mapObject, "Play", {eng::Value(scene)});
        map.buttons.emplace_back(&button);
        // The burst at a tapped button throws twinkles: copies of the button's own picture piled on
        // it in its first frames would read as one blob.
        map.Sprites.push_back(eng::spriteAsset(i % 2 == 0 ? "ui/sparkle" : "ui/particle/heart"));
    }

    // To the right of the first scene, pointing at it from above its name.
    auto& hand = ui::image(engine, content, "Hand", "ui/hand", {0.5f, 0.5f},
                           {spots[0].art.x + 190.0f, -spots[0].art.y - 60.0f}, {200.0f, 230.0f});
    hand.raycastTarget = false;
    auto& bob = hand.gameObject().add<eng::BobTween>();
    bob.offset = {-30.0f, 30.0f, 0.0f};
    bob.duration = 0.6f;
    hand.gameObject().setActive(false);
    map.Hand = &hand.gameObject();
}

// The locked-scene panel names and shows the scene to play first, on its own canvas over the map's;
// back closes it, like its OK button (the map has no other use for back).
void addLockedPanel(eng::Engine& engine, eng::GameObject& mapObject, game::LevelSelection& map)
{
    auto& panels = ui::canvas(engine, "Panels", eng::Canvas::panelLayer);
    ui::Panel locked = ui::panel(engine, panels, "LevelLocked", "Not yet!", {900.0f, 940.0f});
    eng::GameObject& panel = *locked.box;
    map.LockedImage =
        &ui::image(engine, panel, "LockedImage", "", {0.5f, 1.0f}, {0.0f, -280.0f}, {240.0f, 240.0f});
    map.LockedText = &ui::text(engine, panel, "LockedText", "", {0.5f, 0.5f}, {0.0f, -90.0f},
                               {800.0f, 300.0f}, 44.0f, eng::TextAlign::MiddleCenter, ui::ink);
    ui::button(engine, panel, "OkButton", "ui/button/wide", {0.5f, 0.0f}, {0.0f, 130.0f}, {360.0f, 130.0f},
               "OK")
        .bind(*locked.root, "SetActive", {eng::Value(0)});
    map.LevelLocked = locked.root;
    mapObject.add<game::PanelBackKey>().Panels = {locked.root};
}

// World effects: the burst at a tapped button and the fireworks, which go off in the map's side
// margins, each at least 430 pixels from every scene button and its name, and scroll with the map.
void addMapEffects(eng::Engine& engine, eng::GameObject& content, game::LevelSelection& map)
{
    auto& burstObject = engine.create("Burst");
    burstObject.setLocalPosition({0.0f, 0.0f, -1.0f});
    map.system = &addBurst(burstObject, bursts::mapTap);
    auto& spawns = ui::element(engine, content, "FireworkSpawns", {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (glm::vec2 at :
         {glm::vec2{420.0f, 1350.0f}, glm::vec2{-420.0f, 750.0f}, glm::vec2{420.0f, 200.0f},
          glm::vec2{-420.0f, -300.0f}, glm::vec2{420.0f, -900.0f}, glm::vec2{-420.0f, -1500.0f}}) {
        ui::element(engine, spawns, "Spawn", {0.5f, 0.5f}, at, {1.0f, 1.0f});
    }
    map.SpawnPoint = &spawns;
    map.FireWorks = {firework({1.0f, 0.55f, 0.75f, 1.0f}), firework({0.55f, 0.8f, 1.0f, 1.0f}),
                     firework({1.0f, 0.85f, 0.4f, 1.0f})};
}

} // namespace

void buildLevelMapScene(eng::Engine& engine)
{
    buildSceneOpening(engine, noBackground);

    auto& mapObject = engine.create("LevelSelection");
    auto& map = mapObject.add<game::LevelSelection>();
    map.Click = &mapObject.add<eng::AudioSource>();
    map.clickclip = eng::synth::tapClick();

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& content = addScrollingMap(engine, canvas, map);
    addSceneButtons(engine, content, mapObject, map);
    ui::button(engine, canvas, "MenuButton", "ui/button/home", {0.0f, 1.0f}, {120.0f, -120.0f},
               {170.0f, 170.0f})
        .bind(mapObject, "MainMenu");
    addLockedPanel(engine, mapObject, map);
    addLevelMapAds(engine, canvas, mapObject);

    // The loading overlay covers the map (and takes every tap) until the salon scene takes over.
    auto& loading = buildLoadingOverlay(engine);
    loading.setActive(false);
    map.Loading = &loading;

    addMapEffects(engine, content, map);
    addMapPromo(engine);
    addMapMovers(engine);
}

} // namespace content
