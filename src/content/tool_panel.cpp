#include "content/tool_panel.h"

#include "content/art.h"
#include "content/burst_looks.h"
#include "content/ui_builders.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "game/character/tool_tab.h"

namespace content {

namespace {

// The tray reaches the bottom edge; its lowest strip is left for the banner, clear of the items.
constexpr float bannerRoom = 130.0f;
constexpr float traySize = 520.0f + bannerRoom;
// Tab row and item strip centres, from the tray's bottom edge: the tabs just under the title ribbon
// (its lower edge is 548 from the bottom), the items between them and the banner's strip.
constexpr float tabY = bannerRoom + 330.0f;
constexpr float itemY = bannerRoom + 160.0f;
constexpr float tabStep = 168.0f;
constexpr float itemStep = 168.0f;
constexpr eng::Color highlight{1.0f, 0.55f, 0.72f, 1.0f};

eng::Value objectArg(eng::GameObject& object)
{
    return eng::Value(eng::Handle<eng::GameObject>(&object));
}

eng::Outline& addOutline(eng::GameObject& object, float width)
{
    auto& outline = object.add<eng::Outline>();
    outline.effectColor = highlight;
    outline.effectDistance = {width, -width};
    outline.setEnabled(false);
    return outline;
}

// A pop for a strip that opens: it grows from 85% to full size.
void addPopClips(eng::Animator& animator, const std::string& state)
{
    animator.addState(
        eng::ClipBuilder(state, 0.25f)
            .scale("",
                   {{0.0f, {0.85f, 0.85f, 1.0f}}, {0.15f, {1.04f, 1.04f, 1.0f}}, {0.25f, {1.0f, 1.0f, 1.0f}}})
            .build());
}

// Celebrations the panel picks from, and the touch effect, in the world in front of the girl.
void addPanelEffects(eng::Engine& engine, game::ToolTab& tool)
{
    auto& effects = engine.create("ToolEffects");
    effects.setLocalPosition({0.0f, 0.0f, -1.0f});
    auto& celebrations = engine.create("Celebrations", &effects);
    addBurst(engine, celebrations, "SparkleLeft", {-1.8f, 1.5f, 0.0f},
             bursts::toolSparkle.withColor({1.0f, 0.7f, 0.85f, 1.0f}));
    addBurst(engine, celebrations, "SparkleRight", {1.8f, 1.5f, 0.0f},
             bursts::toolSparkle.withColor({0.75f, 0.85f, 1.0f, 1.0f}));
    addBurst(engine, celebrations, "SparkleTop", {0.0f, 3.0f, 0.0f},
             bursts::toolSparkle.withColor({1.0f, 0.92f, 0.55f, 1.0f}).withCount(30));
    tool.PlayParticle = &celebrations;
    tool.HitEffectparticle =
        &addBurst(engine, effects, "HitEffect", {0.0f, 0.0f, 0.0f}, bursts::toolSparkle.withCount(12));
}

// Item `n` of a tab's strip: its picture (or colour swatch), calling the row's operation with `n`
// and playing the touch effect on the girl where the row says.
eng::Button& itemButton(eng::Engine& engine, eng::GameObject& strip, eng::GameObject& panel,
                        const std::string& itemPrefix, const ToolTabRow& row, int n, float x,
                        eng::GameObject* hitAt, eng::GameObject* hitEffects)
{
    auto& item = ui::button(engine, strip, itemPrefix + row.name + std::to_string(n), "ui/item_frame",
                            {0.5f, 0.5f}, {x, 0.0f}, {156.0f, 156.0f});
    if (row.itemArt.empty()) {
        ui::image(engine, item.gameObject(), "Swatch", "ui/particle/dot", {0.5f, 0.5f}, {0.0f, 4.0f},
                  {92.0f, 92.0f})
            .color = row.swatches[static_cast<std::size_t>(n - 1)];
    } else {
        auto& picture = ui::image(engine, item.gameObject(), "Picture", art::itemId(row.itemArt, n),
                                  {0.5f, 0.5f}, {0.0f, 4.0f}, {112.0f, 112.0f});
        picture.preserveAspect = true;
    }
    item.gameObject()
        .findChild(row.itemArt.empty() ? "Swatch" : "Picture")
        ->get<eng::Image>()
        ->raycastTarget = false;
    item.gameObject().get<eng::Image>()->color = {1.0f, 1.0f, 1.0f, 0.9f};
    addOutline(item.gameObject(), 5.0f);
    item.bind(panel, row.operation, {eng::Value(n)});
    item.bind(panel, "SubEnable", {objectArg(item.gameObject())});
    if (hitAt != nullptr) {
        item.bind(hitEffects != nullptr ? *hitEffects : panel, "HitEffect", {objectArg(*hitAt)});
    }
    if (row.onItem) {
        row.onItem(item);
    }
    return item;
}

// One tab: its round button in the tab row at `x` and its strip of items. The first tab starts open
// and highlighted; the others wait for their tab.
void addTab(eng::Engine& engine, ToolPanel& panel, const std::string& itemPrefix, const ToolTabRow& row,
            float x, bool first, eng::GameObject* hitEffects)
{
    eng::GameObject& tray = *panel.root;
    game::ToolTab& tool = *panel.tool;
    auto& tab = ui::button(engine, tray, row.name + "Tab", "ui/button/round", {0.5f, 0.0f}, {x, tabY},
                           {150.0f, 150.0f});
    ui::image(engine, tab.gameObject(), "Icon", row.icon, {0.5f, 0.5f}, {0.0f, 4.0f}, {96.0f, 96.0f})
        .raycastTarget = false;
    auto& tabOutline = addOutline(tab.gameObject(), 6.0f);

    auto& strip =
        ui::element(engine, tray, row.name + "Items", {0.5f, 0.0f}, {0.0f, itemY}, {1000.0f, 170.0f});
    addPopClips(strip.add<eng::Animator>(), "SubOpen");
    tab.bind(tray, "EnableParent", {objectArg(tab.gameObject())});
    tab.bind(tray, "popUi", {objectArg(strip)});
    if (row.onTab) {
        row.onTab(tab);
    }

    int count = row.itemArt.empty() ? static_cast<int>(row.swatches.size()) : art::itemsPerList;
    float firstItem = -itemStep * (static_cast<float>(count) - 1.0f) * 0.5f;
    auto& buttons = panel.items[row.name];
    eng::GameObject* hitAt =
        row.hitTarget.empty() ? nullptr : engine.find("GameManager/Character/Pose/" + row.hitTarget);
    for (int n = 1; n <= count; ++n) {
        float itemX = firstItem + itemStep * static_cast<float>(n - 1);
        buttons.push_back(&itemButton(engine, strip, tray, itemPrefix, row, n, itemX, hitAt, hitEffects));
    }
    if (first) {
        tool.CacheUi = &strip;
        tabOutline.setEnabled(true);
        tool.Parentoutline = &tabOutline;
    } else {
        strip.setActive(false);
    }
}

} // namespace

ToolPanel buildToolPanel(eng::Engine& engine, eng::GameObject& canvas, const std::string& title,
                         const std::string& itemPrefix, const std::vector<ToolTabRow>& rows,
                         eng::GameObject* hitEffects)
{
    ToolPanel panel;
    ui::Panel card = ui::card(engine, canvas, "ToolTab", title, {0.5f, 0.0f}, {0.0f, traySize * 0.5f - 10.0f},
                              {1060.0f, traySize});
    eng::GameObject& tray = *card.box;
    tray.get<eng::Image>()->raycastTarget = true; // taps on the tray do not fall through to the scene
    panel.root = &tray;
    auto& tool = panel.root->add<game::ToolTab>();
    panel.tool = &tool;
    tool.AnimationString = "Open";
    auto& trayAnimator = panel.root->add<eng::Animator>();
    addPopClips(trayAnimator, "Open");
    addPanelEffects(engine, tool);

    float firstTab = -tabStep * (static_cast<float>(rows.size()) - 1.0f) * 0.5f;
    for (std::size_t t = 0; t < rows.size(); ++t) {
        addTab(engine, panel, itemPrefix, rows[t], firstTab + tabStep * static_cast<float>(t), t == 0,
               hitEffects);
    }
    return panel;
}

} // namespace content
