#include "content/panels/promo_panels.h"

#include "content/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/app/game_manager.h"
#include "game/app/main_menu.h"
#include "game/promo/more_apps_handler.h"
#include "game/promo/promo_panel.h"
#include "game/ui/scroll_position_animator.h"

#include <string>

namespace content {

namespace {

// What the scene editor would hold for the promo components, taken from the configuration.
struct PromoSettings : eng::Subsystem {
    std::string crossPromoUrl;
    std::string nativeAdsUrl;
    std::string moreAppsUrl;
    std::string storeHost;
    bool logOn = false;
};

PromoSettings& settingsOf(eng::Engine& engine)
{
    return engine.use<PromoSettings>();
}

// The maker's other apps as the more-apps page lists them before any descriptor arrives.
struct FixedApp {
    const char* art;
    const char* name;
    const char* id;
};
const FixedApp fixedApps[] = {
    {"promo/app/starlane", "Starlane Arcade", "com.quendor.starlane.arcade"},
    {"promo/app/cupcake", "Cupcake Cafe", "com.quendor.cupcake.cafe"},
    {"promo/app/paw", "Pet Groomer", "com.quendor.pet.groomer"},
    {"promo/app/nails", "Nail Studio", "com.quendor.nail.studio"},
    {"promo/app/garden", "Garden Party", "com.quendor.garden.party"},
};

constexpr eng::Color dim{0.25f, 0.12f, 0.28f, 0.55f};
constexpr glm::vec2 cardSize{300.0f, 440.0f};

eng::Button& closeButton(eng::Engine& engine, eng::GameObject& parent, eng::GameObject& closes,
                         glm::vec2 position)
{
    auto& close =
        ui::button(engine, parent, "CloseButton", "ui/button/round", {1.0f, 1.0f}, position, {96.0f, 96.0f});
    ui::image(engine, close.gameObject(), "Icon", "ui/icon/close", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f})
        .raycastTarget = false;
    close.bind(closes, "SetActive", {eng::Value(0)});
    return close;
}

// A panel's card: the picked app's icon (the sibling app's until a pick), a title, "Play" and a close
// control. Tapping the icon or "Play" opens the shown app's store page.
template <class Panel>
Panel& promoCard(eng::Engine& engine, eng::GameObject& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 position, const std::string& title, const std::string& url)
{
    auto& card = ui::image(engine, parent, name, "promo/card", anchor, position, cardSize);
    auto& panel = card.gameObject().add<Panel>();
    panel.configFileUrl = url;
    panel.logOn = settingsOf(engine).logOn;

    auto& icon = ui::image(engine, card.gameObject(), "PromoImage", "promo/app/starlane", {0.5f, 1.0f},
                           {0.0f, -140.0f}, {220.0f, 220.0f});
    icon.gameObject().add<eng::Button>().bind(card.gameObject(), "GoToLink");
    panel.PromoImage = &icon;
    ui::text(engine, card.gameObject(), "Title", title, {0.5f, 0.0f}, {0.0f, 170.0f}, {280.0f, 56.0f}, 40.0f)
        .bold = true;
    auto& play = ui::button(engine, card.gameObject(), "PlayButton", "ui/button/wide", {0.5f, 0.0f},
                            {0.0f, 80.0f}, {220.0f, 92.0f}, "Play", 42.0f);
    play.bind(card.gameObject(), "GoToLink");
    panel.PlayBtn = &play;
    auto& close = closeButton(engine, card.gameObject(), card.gameObject(), {-24.0f, -24.0f});
    if constexpr (std::is_same_v<Panel, game::SelfCrossPromotionHandler>) {
        panel.OkBtn = &close;
        panel.PromoWindow = &card.gameObject();
    }
    return panel;
}

// One row of the list: icon, name and a button to the app's store page.
eng::GameObject& moreAppsRow(eng::Engine& engine)
{
    auto& row = engine.create("Row");
    eng::rectOf(row).place({0.5f, 1.0f}, {0.0f, 0.0f}, {840.0f, 200.0f});
    row.add<eng::Image>().sprite = eng::spriteAsset("promo/row");
    auto& view = row.add<game::ItemView>();
    auto& icon = ui::image(engine, row, "Icon", "", {0.0f, 0.5f}, {110.0f, 0.0f}, {160.0f, 160.0f});
    icon.raycastTarget = false;
    view.icon = &icon;
    view.appName = &ui::text(engine, row, "Name", "", {0.0f, 0.5f}, {410.0f, 0.0f}, {360.0f, 80.0f}, 42.0f,
                             eng::TextAlign::MiddleLeft);
    view.appName->bold = true;
    view.btn = &ui::button(engine, row, "GetButton", "ui/button/wide", {1.0f, 0.5f}, {-115.0f, 0.0f},
                           {180.0f, 96.0f}, "Get", 44.0f);
    return row;
}

// The "More games" page: a list that glides into view when shown, rows from the fixed list, then from
// the descriptor. The page is one of the menu's panels; its handler sits on a holder on the menu's
// canvas, so it starts when the menu's canvas shows.
void moreGamesPage(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& panels,
                   eng::Button& pageButton)
{
    auto& holder = engine.create("MoreAppsHandler", &canvas);
    eng::rectOf(holder).stretch();
    auto& pageHolder = engine.create("MoreApps", &panels);
    eng::rectOf(pageHolder).stretch();
    auto& page = ui::fill(engine, pageHolder, "Page", "", dim).gameObject();
    auto& panel = ui::image(engine, page, "Panel", "ui/panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 1560.0f});
    ui::text(engine, panel.gameObject(), "Title", "More games", {0.5f, 1.0f}, {0.0f, -120.0f},
             {760.0f, 100.0f}, 70.0f)
        .bold = true;
    closeButton(engine, panel.gameObject(), page, {-70.0f, -70.0f});

    auto& view = ui::element(engine, panel.gameObject(), "ScrollView", {0.5f, 0.5f}, {0.0f, -10.0f},
                             {880.0f, 1140.0f});
    view.add<eng::RectMask>();
    auto& scroll = view.add<eng::ScrollRect>();
    scroll.movementType = eng::MovementType::Elastic;
    auto& content = engine.create("Content", &view);
    auto& contentRect = eng::rectOf(content);
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.sizeDelta = {0.0f, 1140.0f};
    auto& layout = content.add<eng::VerticalLayoutGroup>();
    layout.spacing = 24.0f;
    layout.padding = {20.0f, 20.0f, 20.0f, 20.0f};
    layout.childAlignment = eng::TextAlign::UpperCenter;
    auto& fitter = content.add<eng::ContentSizeFitter>();
    fitter.verticalFit = eng::FitMode::PreferredSize;
    scroll.content = &contentRect;
    view.add<game::NormalizePosition>();

    auto& store = ui::button(engine, panel.gameObject(), "StoreButton", "ui/button/wide", {0.5f, 0.0f},
                             {0.0f, 110.0f}, {520.0f, 120.0f}, "All our games", 46.0f);
    if (eng::GameObject* menu = engine.find("MainMenu")) {
        store.bind(*menu, "MoreGames");
        // Back closes the page, not the menu's rate-us panel underneath.
        if (auto* buttons = menu->get<game::MainMenuButtons>()) {
            buttons->Pages.emplace_back(&page);
        }
    }
    page.setActive(false);

    auto& list = holder.add<game::MoreAppsScrollController>();
    list._itemTemplate = moreAppsRow;
    list._fitter = &fitter;
    auto& loader = holder.add<game::ItemLoader>();
    for (const FixedApp& app : fixedApps) {
        loader.AndroidApps.push_back({eng::spriteAsset(app.art), app.name, app.id});
    }
    auto& handler = holder.add<game::MoreAppsHandler>();
    const PromoSettings& settings = settingsOf(engine);
    handler.configFileUrl = settings.moreAppsUrl;
    handler.logOn = settings.logOn;
    handler.storeHost = settings.storeHost;
    handler._moreAppsBtn = &pageButton;

    // The menu's more-games button opens the page; the page's own button goes to the store listing.
    pageButton.clickBindings.clear();
    pageButton.bind(page, "SetActive", {eng::Value(1)});
}

} // namespace

void configurePromo(eng::Engine& engine, const Config& config)
{
    PromoSettings& settings = settingsOf(engine);
    settings.crossPromoUrl = config.text("crossPromoUrl");
    settings.nativeAdsUrl = config.text("nativeAdsUrl");
    settings.moreAppsUrl = config.text("moreAppsUrl");
    settings.storeHost = config.text("storeHost");
    settings.logOn = config.flag("promoLogOn");
}

void addMenuPromo(eng::Engine& engine)
{
    eng::GameObject* canvas = engine.find("Canvas");
    if (canvas == nullptr) {
        return;
    }
    const PromoSettings& settings = settingsOf(engine);
    // The cards flank the menu's girl.
    promoCard<game::SelfCrossPromotionHandler>(engine, *canvas, "CrossPromoCard", {1.0f, 0.5f},
                                               {-180.0f, -80.0f}, "New game!", settings.crossPromoUrl);
    promoCard<game::NativeAdsHandler>(engine, *canvas, "NativeAdCard", {0.0f, 0.5f}, {180.0f, -80.0f},
                                      "You may like", settings.nativeAdsUrl);
    // The page is one of the menu's panels, over the cards and the banner.
    eng::GameObject* panels = engine.find("Panels");
    if (eng::GameObject* button = engine.find("Canvas/MoreGamesButton");
        button != nullptr && panels != nullptr) {
        if (auto* pageButton = button->get<eng::Button>()) {
            moreGamesPage(engine, *canvas, *panels, *pageButton);
        }
    }
}

void addMapPromo(eng::Engine& engine)
{
    eng::GameObject* canvas = engine.find("Canvas");
    if (canvas == nullptr || engine.settings().getInt(game::GameManager::unlockCounterKey, 0) < 1) {
        return;
    }
    // On the map itself, so it scrolls with it: beside the path between the makeup and hair salon
    // buttons, where it never covers a scene button.
    eng::GameObject* content = engine.find("Canvas/ScrollView/MapContent");
    promoCard<game::NativeAdsHandler>(engine, content != nullptr ? *content : *canvas, "NativeAdCard",
                                      {0.5f, 0.5f}, {290.0f, -830.0f}, "You may like",
                                      settingsOf(engine).nativeAdsUrl);
}

} // namespace content
