#include "content/ambient_movers.h"
#include "content/character_rig.h"
#include "content/panels/ad_placements.h"
#include "content/panels/promo_panels.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/text.h"
#include "game/app/main_menu.h"
#include "game/app/splash.h"

namespace content {

namespace {

// A dialog over a dimmed screen: a panel with a message and up to two buttons.
struct Dialog {
    eng::GameObject* root = nullptr;
    eng::Button* yes = nullptr;
    eng::Button* no = nullptr;
};

Dialog dialog(eng::Engine& engine, eng::GameObject& canvas, const std::string& name, const std::string& title,
              const std::string& message, const std::string& yes, const std::string& no)
{
    Dialog result;
    ui::Panel panel = ui::panel(engine, canvas, name, title, {900.0f, 760.0f}, {0.0f, 40.0f});
    result.root = panel.root;
    eng::GameObject& box = *panel.box;
    ui::text(engine, box, "Message", message, {0.5f, 0.5f}, {0.0f, 40.0f}, {780.0f, 260.0f}, 44.0f,
             eng::TextAlign::MiddleCenter, ui::softInk);
    float left = no.empty() ? 0.0f : -200.0f;
    result.yes = &ui::button(engine, box, "Yes", "ui/button/wide", {0.5f, 0.0f}, {left, 130.0f},
                             {360.0f, 130.0f}, yes, 46.0f);
    if (!no.empty()) {
        result.no = &ui::button(engine, box, "No", "ui/button/wide", {0.5f, 0.0f}, {200.0f, 130.0f},
                                {360.0f, 130.0f}, no, 46.0f);
    }
    return result;
}

eng::Button& iconButton(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                        const std::string& icon, glm::vec2 anchor, glm::vec2 position)
{
    auto& button = ui::button(engine, parent, name, "ui/button/round", anchor, position, {170.0f, 170.0f});
    ui::image(engine, button.gameObject(), "Icon", icon, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f})
        .raycastTarget = false;
    return button;
}

// Said for a moment when the store or the policy page could not be opened.
eng::GameObject& linkFailedToast(eng::Engine& engine, eng::GameObject& canvas)
{
    // Between the two top buttons, so it covers neither the girl nor a control.
    auto& toast =
        ui::image(engine, canvas, "LinkFailed", "ui/toast", {0.5f, 1.0f}, {0.0f, -125.0f}, {640.0f, 120.0f});
    toast.raycastTarget = false;
    ui::text(engine, toast.gameObject(), "Message", "Oops! The page didn't open.\nPlease try again later.",
             {0.5f, 0.5f}, {34.0f, 3.0f}, {520.0f, 100.0f}, 32.0f, eng::TextAlign::MiddleCenter, ui::ink);
    toast.gameObject().add<eng::PanelMotion>();
    toast.gameObject().setActive(false);
    return toast.gameObject();
}

// The shop's sign with the game's name, Play, and the corner buttons: sound, rate, more games and
// the privacy button in its two states.
void addMenuButtons(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& menuObject,
                    game::MainMenu& menu)
{
    // The band runs 340 to 430 pixels from the top of the room art.
    auto& title = ui::text(engine, canvas, "Title", "Tovisna", {0.5f, 1.0f}, {0.0f, -385.0f}, {760.0f, 80.0f},
                           60.0f, eng::TextAlign::MiddleCenter, ui::white);
    title.bold = true;

    auto& play = ui::button(engine, canvas, "PlayButton", "ui/button/play", {0.5f, 0.0f}, {0.0f, 220.0f},
                            {280.0f, 280.0f});
    play.gameObject().add<eng::PulseTween>().scale = {1.06f, 1.06f};
    play.bind(menuObject, "LoadScene", {eng::Value(2)});

    auto& sound = ui::button(engine, canvas, "SoundButton", "ui/button/round", {0.0f, 1.0f},
                             {120.0f, -120.0f}, {170.0f, 170.0f});
    auto& soundIcon = ui::image(engine, sound.gameObject(), "Icon", "ui/icon/sound_on", {0.5f, 0.5f},
                                {0.0f, 0.0f}, {100.0f, 100.0f});
    soundIcon.raycastTarget = false;
    menu.Mute = &soundIcon;
    sound.bind(menuObject, "AudioChange");

    // Beside the play button, above the banner's strip along the bottom edge.
    iconButton(engine, canvas, "RateButton", "ui/icon/rate", {0.0f, 0.0f}, {150.0f, 250.0f})
        .bind(menuObject, "RateUsLink");
    iconButton(engine, canvas, "MoreGamesButton", "ui/icon/more", {1.0f, 0.0f}, {-150.0f, 250.0f})
        .bind(menuObject, "MoreGames");
    // Before consent the privacy button opens the consent panel; after it, it opens the policy.
    auto& consentPending =
        iconButton(engine, canvas, "PrivacyButton", "ui/icon/privacy", {1.0f, 1.0f}, {-120.0f, -120.0f});
    consentPending.bind(menuObject, "OpenGDPR");
    consentPending.gameObject().setActive(false);
    auto& consentGiven =
        iconButton(engine, canvas, "PrivacyAccepted", "ui/tick", {1.0f, 1.0f}, {-120.0f, -120.0f});
    consentGiven.bind(menuObject, "PrivacyPolicyLink");
    consentGiven.gameObject().setActive(false);
    menu.Policies = {&consentPending.gameObject(), &consentGiven.gameObject()};
}

// The consent, rate-us and exit panels, and the toast for a link that did not open (on the menu's
// canvas). The panels the player opens lie over everything on the menu: the promo cards and the
// banner too.
void addMenuPanels(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& menuObject,
                   game::MainMenuButtons& buttons, eng::GameObject& crossPromotion)
{
    auto& panels = ui::canvas(engine, "Panels", eng::Canvas::panelLayer);
    Dialog gdpr = dialog(engine, panels, "GDPRPanel", "Your privacy",
                         "We use your data to show ads and improve the game.\nTap Accept to agree.", "Accept",
                         "Read policy");
    gdpr.yes->bind(menuObject, "CloseGDPRPanel");
    gdpr.no->bind(menuObject, "PrivacyPolicyLink");
    gdpr.root->add<game::PrivacyPolicy_Varnis>().CrossPromotion = &crossPromotion;
    buttons.GDPRPanel = gdpr.root;

    Dialog rate = dialog(engine, panels, "RateUsPanel", "Enjoying Tovisna?",
                         "Give us five stars and help\nother players find the salon!", "Rate", "Later");
    rate.yes->bind(menuObject, "RateUsLink");
    rate.yes->bind(menuObject, "ClosePanel");
    rate.no->bind(menuObject, "ClosePanel");
    buttons.RateUs = rate.root;

    Dialog exit = dialog(engine, panels, "ExitPanel", "Leaving so soon?",
                         "Your looks are saved.\nSee you soon!", "Exit", "Stay");
    exit.yes->bind(menuObject, "ExitApplication");
    exit.no->bind(menuObject, "ClosePanel");
    buttons.ExistPanel = exit.root;
    buttons.LinkFailed = &linkFailedToast(engine, canvas);
}

} // namespace

void buildMainMenuScene(eng::Engine& engine)
{
    buildSceneOpening(engine, 1);

    auto& girl = buildMenuGirl(engine, "Girl");
    girl.setLocalPosition({0.0f, -3.0f, 0.0f});
    girl.setLocalScale({0.72f, 0.72f, 1.0f});

    auto& menuObject = engine.create("MainMenu");
    auto& menu = menuObject.add<game::MainMenu>();
    auto& buttons = menuObject.add<game::MainMenuButtons>();
    menu.Girl = &girl;
    menu.AudioMute = {eng::spriteAsset("ui/icon/sound_on"), eng::spriteAsset("ui/icon/sound_off")};

    // The menu's canvas appears when the loading overlay lifts.
    auto& canvas = ui::canvas(engine, "Canvas");
    addMenuButtons(engine, canvas, menuObject, menu);
    // What the cross-promotion panel will fill; out of the way while the consent panel is open.
    auto& crossPromotion = ui::image(engine, canvas, "CrossPromotion", "ui/item_frame", {0.5f, 0.0f},
                                     {0.0f, 620.0f}, {1.0f, 1.0f});
    crossPromotion.color = eng::Color::clear();
    crossPromotion.raycastTarget = false;
    addMenuPanels(engine, canvas, menuObject, buttons, crossPromotion.gameObject());
    canvas.setActive(false);

    addMainMenuAds(engine);

    // The loading overlay covers the menu for its first moments, then shows its canvas.
    auto& overlay = buildLoadingOverlay(engine);
    auto& lift = overlay.add<game::Loading_Deactivate_Main>();
    lift.CrossPromotion = &crossPromotion.gameObject();
    lift.Canvass = &canvas;

    addMenuPromo(engine);
    addMenuMovers(engine);
}

} // namespace content
