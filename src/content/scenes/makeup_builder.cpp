/*
 * Sets up scene 4 as a close view of the character with a tool panel of six tabs. The tab table
 * feeds the panel builder, which hands back its buttons grouped by tab, and four of those then get
 * a video lock, so the panel has to exist before the locks. The scene component receives the back
 * button and the character anchor. The shared opening runs first and the shared closing last.
 */
#include "content/panels/ad_placements.h"
#include "content/panels/unlock_panels.h"
#include "content/scenes/scene_builders.h"
#include "content/tool_panel.h"
#include "content/ui_builders.h"
#include "engine/ui/button.h"
#include "game/character/make_up_scene.h"

namespace content {

namespace {

// The girl close to the mirror: her face fills the top half, above the tool panel.
constexpr glm::vec3 girlAnchor{0.0f, -6.6f, 0.0f};
constexpr float girlScale = 1.35f;

// The girl's lips layer starts hidden; the first lipstick shows it.
void showLips(eng::Button& item)
{
    // The lookup runs once, while the item is being set up. If the path finds nothing, the item
    // goes without this binding and the panel is still built.
    if (eng::GameObject* lips = item.engine().find("GameManager/Character/Pose/MakeupItems/Lips")) {
        item.bind(*lips, "SetActive", {eng::Value(1)});
    }
}

// The first name in a row is also the key its items are found by, so renaming a tab means renaming
// it in the list of video items too.
const ToolTabRow makeupTabs[] = {
    {"Blush", "makeup/tab/blush", "DataSet1", "makeup/blush", {}, "MakeupItems/Blush/BlushLeft", {}, {}},
    {"Lips", "makeup/tab/lips", "DataSet2", "makeup/lips", {}, "LipsParticles", {}, showLips},
    {"Lashes",
     "makeup/tab/eyelash",
     "DataSet3",
     "makeup/eyelash",
     {},
     "MakeupItems/Eyelashes/EyelashesLeft",
     {},
     {}},
    {"Brows",
     "makeup/tab/eyebrow",
     "DataSet4",
     "makeup/eyebrow",
     {},
     "MakeupItems/Eyebrows/EyebrowsLeft",
     {},
     {}},
    {"Lenses", "makeup/tab/eyelens", "DataSet5", "makeup/eyelens", {}, "EyeParticles", {}, {}},
    {"Shadow",
     "makeup/tab/eyeshade",
     "DataSet6",
     "makeup/eyeshade",
     {},
     "MakeupItems/EyeShade/EyeShadeLeft",
     {},
     {}},
};

// Items that open after a watched video: tab and item number.
const std::pair<const char*, int> videoItems[] = {{"Lips", 6}, {"Lenses", 6}, {"Shadow", 5}, {"Shadow", 6}};

} // namespace

void buildMakeUpScene(eng::Engine& engine)
{
    buildSceneOpening(engine, 4);

    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition(girlAnchor);
    anchor.setLocalScale({girlScale, girlScale, 1.0f});

    auto& canvas = ui::canvas(engine, "Canvas");
    ToolPanel panel = buildToolPanel(engine, canvas, "Makeup Studio", "Makeup",
                                     std::vector<ToolTabRow>(std::begin(makeupTabs), std::end(makeupTabs)));
    // Numbers count from one and the vectors from zero: {"Shadow", 6} locks index 5 of that tab.
    // The tab name and the number must both exist in the panel, because at() checks them.
    for (auto [tab, number] : videoItems) {
        addVideoLock(engine, *panel.items.at(tab).at(static_cast<std::size_t>(number - 1)),
                     LockVariant::Scene);
    }
    auto& back = ui::button(engine, canvas, "BackButton", "ui/button/back", {0.0f, 1.0f}, {120.0f, -120.0f},
                            {170.0f, 170.0f});

    auto& scene = engine.create("MakeUpScene").add<game::MakeUpScene>();
    scene.Back = &back;
    scene.Parent = &anchor;

    buildVideoPanels(engine, false);
    addSalonAds(engine);

    buildSceneClosing(engine);
}

} // namespace content
