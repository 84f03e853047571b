#include "content/art.h"
#include "content/burst_looks.h"
#include "content/panels/ad_placements.h"
#include "content/panels/unlock_panels.h"
#include "content/scenes/scene_builders.h"
#include "content/tool_panel.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/ads_click.h"
#include "game/app/main_menu.h"
#include "game/character/botique.h"
#include "game/character/camera_zoom.h"

namespace content {

namespace {

// The whole girl stands above the tool panel.
constexpr glm::vec3 girlAnchor{0.0f, -1.6f, 0.0f};
constexpr float girlScale = 0.58f;

// The camera's places: the full figure, the neckline and the feet (position, zoom). The feet shot
// is a step closer that still shows her from head to toe above the tool panel (which covers the
// lowest third of the view), so the player sees the shoes with her face.
struct Shot {
    glm::vec3 position;
    float zoom;
};
constexpr Shot fullShot{{0.0f, 0.0f, -10.0f}, 1.0f};
constexpr Shot neckShot{{0.0f, 1.05f, -10.0f}, 0.5f};
constexpr Shot feetShot{{0.0f, -0.55f, -10.0f}, 0.75f};
constexpr float moveSeconds = 0.5f;
// The mirror on the back wall, in world units.
constexpr glm::vec3 mirrorAt{0.0f, 3.1f, 0.0f};
constexpr glm::vec2 mirrorSize{0.95f, 1.45f};

eng::AnimationClip move(const std::string& name, const Shot& from, const Shot& to)
{
    return eng::ClipBuilder(name, moveSeconds)
        .position("", {{0.0f, from.position}, {moveSeconds, to.position}})
        .scale("", {{0.0f, {from.zoom, from.zoom, 1.0f}}, {moveSeconds, {to.zoom, to.zoom, 1.0f}}})
        .build();
}

// Close-ups on a trigger ("Neck", "Feet"); the boutique's ReturnBack fires the way back
// ("NeckBack", "FeetBack") that the tab set with setAnimationTrigger.
eng::Animator& cameraAnimator(eng::GameObject& camera)
{
    camera.add<game::CameraZoom>();
    auto& animator = camera.add<eng::Animator>();
    animator.addState(move("Full", fullShot, fullShot), true);
    animator.addState(move("ToNeck", fullShot, neckShot));
    animator.addState(move("ToFeet", fullShot, feetShot));
    animator.addState(move("FeetToNeck", feetShot, neckShot));
    animator.addState(move("NeckToFeet", neckShot, feetShot));
    animator.addState(move("NeckToFull", neckShot, fullShot));
    animator.addState(move("FeetToFull", feetShot, fullShot));
    animator.transitions = {
        {"Full", "Neck", "ToNeck"},           {"Full", "Feet", "ToFeet"},
        {"ToFeet", "Neck", "FeetToNeck"},     {"NeckToFeet", "Neck", "FeetToNeck"},
        {"ToNeck", "Feet", "NeckToFeet"},     {"FeetToNeck", "Feet", "NeckToFeet"},
        {"ToNeck", "NeckBack", "NeckToFull"}, {"FeetToNeck", "NeckBack", "NeckToFull"},
        {"ToFeet", "FeetBack", "FeetToFull"}, {"NeckToFeet", "FeetBack", "FeetToFull"},
        {"NeckToFull", "", "Full"},           {"FeetToFull", "", "Full"},
    };
    return animator;
}

// Items that open after a watched video: tab and item number.
const std::pair<const char*, int> videoItems[] = {{"Dress", 5}, {"Dress", 6}, {"Necklace", 6}, {"Shoes", 6}};

// The four effects the tool panel plays, around the girl, and the touch effect.
void addBoutiqueEffects(eng::Engine& engine, game::Botique& shop)
{
    auto& effects = engine.create("BoutiqueEffects");
    effects.setLocalPosition({0.0f, 0.0f, -1.0f});
    float neck = girlAnchor.y + 5.0f * girlScale;
    float feet = girlAnchor.y + 0.3f;
    shop.Effects = {
        &addBurst(engine, effects, "DressEffect", {0.0f, girlAnchor.y + 3.0f, 0.0f}, bursts::dressEffect),
        &addBurst(engine, effects, "NecklaceEffect", {0.0f, neck, 0.0f}, bursts::necklaceEffect),
        &addBurst(engine, effects, "TightsEffect", {0.0f, girlAnchor.y + 1.3f, 0.0f}, bursts::tightsEffect),
        &addBurst(engine, effects, "ShoesEffect", {0.0f, feet, 0.0f}, bursts::shoesEffect),
    };
    shop.Particle = &addBurst(engine, effects, "TouchEffect", {0.0f, 0.0f, 0.0f}, bursts::boutiqueTouch);
}

// A tap on the shop's mirror steps back to see the whole look.
void addMirror(eng::Engine& engine, eng::GameObject& shopObject)
{
    auto& mirror = engine.create("Mirror");
    mirror.setLocalPosition(mirrorAt);
    mirror.add<eng::BoxCollider2D>().size = mirrorSize;
    auto& click = mirror.add<game::AdsClick>();
    click.TragetObject = &shopObject;
    click.SendMessageToTraget = "ReturnBack";
    mirror.add<eng::AudioSource>();
    click.Sound = &mirror.add<game::PlaySound>();
    click.clip = eng::synth::tapClick();
}

// The tool panel's four tabs: the dress tab steps back to the whole figure, the others move the
// camera to their close-up and leave the way back with the shop.
std::vector<ToolTabRow> boutiqueTabs(eng::GameObject& camera, eng::GameObject& shopObject)
{
    auto closeUp = [&camera, &shopObject](const char* trigger, const char* back) {
        return [&camera, &shopObject, trigger, back](eng::Button& tab) {
            tab.bind(camera, "SetTrigger", {eng::Value(std::string(trigger))});
            tab.bind(shopObject, "setAnimationTrigger", {eng::Value(std::string(back))});
        };
    };
    auto dressChange = [](eng::Button& item) {
        if (eng::GameObject* tool = item.engine().find("Canvas/ToolTab")) {
            item.bind(*tool, "OnChangeDress");
        }
    };
    std::vector<eng::Color> tights(art::tightsColors().begin(), art::tightsColors().end());
    return {
        {"Dress",
         "boutique/tab/dress",
         "DataSet1",
         "boutique/dress",
         {},
         "BurstParticles/BurstRight",
         [&shopObject](eng::Button& tab) { tab.bind(shopObject, "ReturnBack"); },
         dressChange},
        {"Necklace",
         "boutique/tab/necklace",
         "DataSet2",
         "boutique/necklace",
         {},
         "NecklaceParticles",
         closeUp("Neck", "NeckBack"),
         {}},
        {"Tights",
         "boutique/tab/tights",
         "ChangeLegs",
         "",
         tights,
         "LeftLeg",
         closeUp("Feet", "FeetBack"),
         {}},
        {"Shoes",
         "boutique/tab/shoes",
         "ChangeSpriteMeshSet",
         "boutique/shoe/right",
         {},
         "RightShoe",
         closeUp("Feet", "FeetBack"),
         {}},
    };
}

// Continue finishes the boutique; the magnifier returns from a close-up.
void addTopButtons(eng::Engine& engine, eng::GameObject& canvas, game::Botique& shop,
                   eng::GameObject& shopObject)
{
    shop.UiButton = &ui::button(engine, canvas, "ContinueButton", "ui/button/next", {1.0f, 1.0f},
                                {-120.0f, -120.0f}, {170.0f, 170.0f});
    auto& fullView = ui::button(engine, canvas, "FullViewButton", "ui/button/round", {0.0f, 1.0f},
                                {120.0f, -120.0f}, {150.0f, 150.0f});
    fullView.bind(shopObject, "ReturnBack");
    ui::image(engine, fullView.gameObject(), "Icon", "boutique/zoom_out", {0.5f, 0.5f}, {0.0f, 4.0f},
              {90.0f, 90.0f})
        .raycastTarget = false;
}

} // namespace

void buildBoutiqueScene(eng::Engine& engine)
{
    auto& camera = buildSceneOpening(engine, 6).camera;

    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition(girlAnchor);
    anchor.setLocalScale({girlScale, girlScale, 1.0f});

    auto& shopObject = engine.create("Botique");
    auto& shop = shopObject.add<game::Botique>();
    shop.Parent = &anchor;
    shop.CameraAnimator = &cameraAnimator(camera);
    addBoutiqueEffects(engine, shop);
    addMirror(engine, shopObject);

    auto& canvas = ui::canvas(engine, "Canvas");
    ToolPanel panel =
        buildToolPanel(engine, canvas, "Dress Up", "Boutique", boutiqueTabs(camera, shopObject), &shopObject);
    for (auto [tab, number] : videoItems) {
        addVideoLock(engine, *panel.items.at(tab).at(static_cast<std::size_t>(number - 1)),
                     LockVariant::Boutique);
    }
    addTopButtons(engine, canvas, shop, shopObject);

    buildBoutiquePanels(engine, shop);
    addSalonAds(engine);

    buildSceneClosing(engine);
}

} // namespace content
