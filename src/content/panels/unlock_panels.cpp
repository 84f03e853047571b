/*
 * Builds the dialogs and locks that gate content behind a rewarded video. videoDialog lays out one
 * dialog and leaves its buttons unbound; three wrappers supply the wording, and the scene and
 * boutique builders bind the buttons and store the roots on their controller. A lock from
 * addVideoLock starts the exchange with WatchRewardedVideo, and the confirmation's yes button
 * continues it with WatchVideoSure. Bindings name their method as a string, so renaming a handler
 * means changing the string here too.
 */
#include "content/panels/unlock_panels.h"

#include "content/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/rewarded_video_canvas.h"
#include "game/ads/static_ref.h"
#include "game/app/panel_back_key.h"
#include "game/character/botique.h"

namespace content {

namespace {
constexpr eng::Color lockVeil{1.0f, 1.0f, 1.0f, 0.55f};
// Over everything of the scene: its UI, its tool panel, the loading overlay and the banner.
constexpr int panelsOrder = eng::Canvas::panelLayer;

// Hides the panel through a direct SetActive(0), with no controller involved. Pass the dialog's
// root: hiding just the box would leave the dimmed backdrop up.
void closes(eng::Button& button, eng::GameObject& panel)
{
    button.bind(panel, "SetActive", {eng::Value(0)});
}
} // namespace

// An empty `no` label gives a one-button dialog whose `no` pointer stays null, so a caller may
// bind it only when it passed a label.
VideoDialog videoDialog(eng::Engine& engine, eng::GameObject& canvas, const std::string& name,
                        const std::string& picture, const std::string& title, const std::string& message,
                        const std::string& yes, const std::string& no)
{
    VideoDialog dialog;
    // The title sits in the box's ribbon; the box pops in over the dimmed scene.
    ui::Panel shown = ui::panel(engine, canvas, name, title, {900.0f, 900.0f}, {0.0f, 40.0f});
    dialog.root = shown.root;
    eng::GameObject& panel = *shown.box;
    // Hung from the box's top edge by contentTop, so the picture moves down with the title area if
    // that grows.
    ui::image(engine, panel, "Picture", picture, {0.5f, 1.0f}, {0.0f, -shown.contentTop - 150.0f},
              {264.0f, 240.0f})
        .raycastTarget = false;
    ui::text(engine, panel, "Message", message, {0.5f, 0.5f}, {0.0f, -60.0f}, {800.0f, 200.0f}, 44.0f,
             eng::TextAlign::MiddleCenter, ui::ink);
    // A lone button sits in the middle at 0. A pair sits at -200 and 200: 400 apart less the 360
    // width leaves a gap of 40.
    float left = no.empty() ? 0.0f : -200.0f;
    dialog.yes = &ui::button(engine, panel, "Yes", "ui/button/wide", {0.5f, 0.0f}, {left, 130.0f},
                             {360.0f, 130.0f}, yes, 46.0f);
    if (!no.empty()) {
        dialog.no = &ui::button(engine, panel, "No", "ui/button/wide", {0.5f, 0.0f}, {200.0f, 130.0f},
                                {360.0f, 130.0f}, no, 46.0f);
    }
    return dialog;
}

namespace {

VideoDialog confirmDialog(eng::Engine& engine, eng::GameObject& canvas, const std::string& name)
{
    return videoDialog(engine, canvas, name, "unlock/video_screen", "Unlock it?",
                       "Watch a short video to unlock\nthis for good.", "Watch", "Not now");
}
// Passes no second label, so `no` is null here and the acknowledging button is `yes`. The same
// holds for the no-internet dialog.
VideoDialog noVideoDialog(eng::Engine& engine, eng::GameObject& canvas, const std::string& name)
{
    return videoDialog(engine, canvas, name, "unlock/no_video", "No video right now",
                       "There is no video to watch just now.\nPlease try again in a little while.", "OK");
}
VideoDialog noInternetDialog(eng::Engine& engine, eng::GameObject& canvas, const std::string& name)
{
    return videoDialog(engine, canvas, name, "unlock/no_wifi", "No internet",
                       "Videos need an internet connection.\nConnect and try again.", "OK");
}

} // namespace

// Buttons send their messages to the canvas object because the StaticRef sits on it. Without
// levelMap, this function leaves VideoConformiationScene unset.
game::StaticRef& buildVideoPanels(eng::Engine& engine, bool levelMap)
{
    auto& canvas = ui::canvas(engine, "VideoPanels", panelsOrder);
    auto& panels = canvas.add<game::StaticRef>();
    VideoDialog confirm = confirmDialog(engine, canvas, "VideoConformiation");
    confirm.yes->bind(canvas, "WatchVideoSure");
    confirm.no->bind(canvas, "ClosedGameObj");
    VideoDialog noVideo = noVideoDialog(engine, canvas, "NoVideo");
    noVideo.yes->bind(canvas, "ClosedGameObj");
    VideoDialog noInternet = noInternetDialog(engine, canvas, "NoInternet");
    noInternet.yes->bind(canvas, "ClosedGameObj");
    panels.VideoConformiation = confirm.root;
    panels.NoVideo = noVideo.root;
    panels.NoInternet = noInternet.root;
    // Back closes whichever of them is open, as its own button would.
    auto& back = canvas.add<game::PanelBackKey>();
    back.Panels = {confirm.root, noVideo.root, noInternet.root};
    if (levelMap) {
        // ClosedGameObj leaves the map's confirmation alone: its own buttons close it.
        VideoDialog sceneConfirm = confirmDialog(engine, canvas, "VideoConformiationScene");
        // Yes carries two bindings: one passes the consent on, the other hides this dialog.
        sceneConfirm.yes->bind(canvas, "WatchVideoSure");
        closes(*sceneConfirm.yes, *sceneConfirm.root);
        closes(*sceneConfirm.no, *sceneConfirm.root);
        panels.VideoConformiationScene = sceneConfirm.root;
        // Added here since the list above was filled before this dialog existed; without it Back
        // would not know the dialog.
        back.Panels.emplace_back(sceneConfirm.root);
    }
    return panels;
}

// Differs from the scene panels in its target: consent goes to the boutique's own object, while
// the dismissing buttons hide their dialog directly. The boutique must therefore exist before its
// panels are built.
void buildBoutiquePanels(eng::Engine& engine, game::Botique& boutique)
{
    auto& canvas = ui::canvas(engine, "BoutiquePanels", panelsOrder);
    eng::GameObject& shop = boutique.gameObject();
    VideoDialog confirm = confirmDialog(engine, canvas, "ConfirmVideo");
    confirm.yes->bind(shop, "WatchVideoSure");
    closes(*confirm.no, *confirm.root);
    VideoDialog noVideo = noVideoDialog(engine, canvas, "VideoNotAvailable");
    closes(*noVideo.yes, *noVideo.root);
    VideoDialog noInternet = noInternetDialog(engine, canvas, "InternetNotAvailable");
    closes(*noInternet.yes, *noInternet.root);
    canvas.add<game::PanelBackKey>().Panels = {confirm.root, noVideo.root, noInternet.root};
    boutique.ConfirmVideo = confirm.root;
    boutique.VideoNotAvailable = noVideo.root;
    boutique.InternetNotAvailable = noInternet.root;
}

// The lock is a child filling the button, so it takes the tap in the button's place. Returns the
// lock object, not the button.
eng::GameObject& addVideoLock(eng::Engine& engine, eng::Button& button, LockVariant variant, LockLook look)
{
    bool veiled = look == LockLook::VeiledItem;
    // A corner badge gets a fully clear fill instead of none: the button's face shows through
    // while the fill still covers its whole area.
    auto& veil =
        ui::fill(engine, button.gameObject(), "VideoLock", "", veiled ? lockVeil : eng::Color::clear());
    eng::GameObject& lock = veil.gameObject();
    auto& padlock = ui::image(engine, lock, "Padlock", "unlock/padlock_video",
                              veiled ? glm::vec2{0.5f, 0.5f} : glm::vec2{1.0f, 0.0f},
                              veiled ? glm::vec2{0.0f, 0.0f} : glm::vec2{-30.0f, 36.0f}, {96.0f, 109.0f});
    // Lets a tap on the padlock fall through to the lock's button beneath it.
    padlock.raycastTarget = false;
    padlock.preserveAspect = true;
    auto& ask = lock.add<eng::Button>();
    ask.bind(lock, "WatchRewardedVideo");
    // Both variants receive the same WatchRewardedVideo message; the component added here decides
    // who answers it.
    if (variant == LockVariant::Boutique) {
        lock.add<game::RewardedVideoCanvas>();
    } else {
        lock.add<game::RewardedVideoAdCaller>();
    }
    return lock;
}

} // namespace content
