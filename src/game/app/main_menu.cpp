/*
 * Runs the menu's start-up, sound switch, back key and outgoing links. At start the stored consent
 * and mute flags are applied before the dance loop begins, and the buttons later write to the same
 * settings store. Play records the level, raises the leave cover and only then starts the timed
 * scene change. Back closes or opens one layer per key event, and each link goes through follow,
 * which settles it at once or waits for its result.
 */
#include "game/app/main_menu.h"

#include "engine/anim/animator.h"
#include "engine/audio/synth.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/ads/admob_calling.h"
#include "game/ads/ads_defination.h"
#include "game/app/game_manager.h"
#include "game/app/splash.h"
#include "game/app/stored_flag.h"
#include "platform/device.h"
#include "platform/url_opener.h"

namespace game {

namespace {
constexpr const char* muteKey = "MuteGame";
}

void MainMenu::onStart()
{
    ChangePolicy();
    // Only a stored 1 changes anything here: 0, a missing key or a stray value leaves the icon and
    // volume as they already are.
    int muted = readStoredFlag(engine(), muteKey, "the sound is on");
    if (muted == 1) {
        Mute->sprite = eng::at(AudioMute, 1, "sound icons");
        applySound(false);
    }
    start(Dance());
}

void MainMenu::LoadScene(int id)
{
    // The id does not choose the scene, which is "Selection" whatever it is; it is only left in
    // Level, set before the two-second wait begins.
    GameManager::instance->Level = id;
    LeaveCover::Show();
    start(openMap());
}

eng::Sequence MainMenu::openMap()
{
    // Asked for at the tap and held until the wait is over: the map's art is prepared meanwhile.
    auto pending = engine().scenes().loadAsync("Selection", true);
    co_await eng::wait(2.0);
    pending->release();
}

// Keeps the GameAudio flag and the master volume in step. It does not write the setting, so
// onStart can apply a stored value without saving it again.
void MainMenu::applySound(bool on)
{
    GameManager::instance->GameAudio = on;
    eng::AudioSystem::of(engine()).setMasterVolume(on ? 1.0f : 0.0f);
}

void MainMenu::AudioChange()
{
    // Anything but 1 reads as sound on, so a stray stored value cannot leave the switch dead.
    int stored = engine().settings().getInt(muteKey, 0) == 1 ? 0 : 1;
    // A stored 1 becomes 0, while 0, a missing key or a stray 7 becomes 1. The result doubles as
    // the icon index below.
    engine().settings().setInt(muteKey, stored);
    Mute->sprite = eng::at(AudioMute, stored, "sound icons");
    applySound(stored == 0);
}

void MainMenu::ChangePolicy()
{
    // A missing key reads as 0 and shows the before-consent object. The branches only turn objects
    // on, so both are expected to start inactive.
    int privacy = readStoredFlag(engine(), "privacy", "neither consent object is shown");
    if (privacy == 1) {
        eng::at(Policies, 1, "consent objects")->setActive(true);
    } else if (privacy == 0) {
        eng::at(Policies, 0, "consent objects")->setActive(true);
    }
}

eng::Sequence MainMenu::Dance()
{
    auto& random = engine().random();
    for (;;) {
        // The animator is looked up in each round, so a girl without one skips that dance but the
        // loop goes on.
        if (auto* animator = Girl->get<eng::Animator>()) {
            // The integer range leaves out its upper bound, so this plays one of "Dance1" to
            // "Dance4".
            animator->Play("Dance" + std::to_string(random.range(1, 5)));
        }
        co_await eng::wait(random.range(7.0f, 9.0f));
    }
}

void MainMenuButtons::onUpdate()
{
    if (!eng::Input::of(engine()).backKeyUp()) {
        return;
    }
    // A page or the consent panel lies over the menu, not among the back-key panels: back closes it
    // first.
    for (auto page = Pages.rbegin(); page != Pages.rend(); ++page) {
        // Empty handles and hidden pages are passed over. The return limits one back key event to
        // one layer.
        if (*page && (*page)->activeInHierarchy()) {
            (*page)->setActive(false);
            return;
        }
    }
    if (GDPRPanel && GDPRPanel->activeInHierarchy()) {
        GDPRPanel->setActive(false);
        return;
    }
    // ispanel stands for either the rate or the exit panel being open. Only when it is false does
    // back open one of them.
    if (ispanel) {
        ClosePanel();
        engine().log().debug(" panel close");
        return;
    }
    ispanel = true;
    // Any value but 0 counts as rated, as the warning text says: 0 opens RateUs, 1 or a stray 7
    // opens ExistPanel.
    if (readStoredFlag(engine(), "rateus", "read as rated: back offers the exit panel") != 0) {
        ExistPanel->setActive(true);
        engine().log().debug("Exit wala panel");
    } else {
        RateUs->setActive(true);
        engine().log().debug("Rate wala panel");
    }
}

void MainMenuButtons::ClosePanel()
{
    // Both are hidden because ispanel does not tell which of the two was opened.
    RateUs->setActive(false);
    ExistPanel->setActive(false);
    ispanel = false;
}

void MainMenuButtons::ExitApplication()
{
    platform::Device::of(engine()).quit();
}

void MainMenuButtons::OpenGDPR()
{
    GDPRPanel->setActive(true);
}

void MainMenuButtons::CloseGDPRPanel()
{
    // Consent is recorded here only; closing the panel with the back key hides it without this
    // write.
    engine().settings().setInt("privacy", 1);
    GDPRPanel->setActive(false);
}

// The request may already be settled when it returns. In that case `opened` runs before follow
// returns, and no sequence is started.
void MainMenuButtons::follow(const std::string& url, std::function<void()> opened)
{
    auto opening = platform::UrlOpener::of(engine()).request(url);
    if (opening->state == platform::UrlOpener::LinkState::Pending) {
        start(awaitLink(opening, std::move(opened)));
    } else {
        settleLink(*opening, opened);
    }
}

// Both arguments are taken by value because the sequence outlives the call to follow; references
// would dangle across the wait.
eng::Sequence MainMenuButtons::awaitLink(std::shared_ptr<const platform::UrlOpener::LinkOpening> opening,
                                         std::function<void()> opened)
{
    auto settled = [opening] { return opening->state != platform::UrlOpener::LinkState::Pending; };
    co_await eng::until(settled);
    settleLink(*opening, opened);
}

void MainMenuButtons::settleLink(const platform::UrlOpener::LinkOpening& opening,
                                 const std::function<void()>& opened)
{
    // Both callers have ruled out Pending, so anything but Opened is a failure. An empty callback
    // is allowed, as MoreGames passes none.
    if (opening.state != platform::UrlOpener::LinkState::Opened) {
        showLinkFailed();
    } else if (opened) {
        opened();
    }
}

void MainMenuButtons::showLinkFailed()
{
    if (!LinkFailed) {
        return;
    }
    LinkFailed->setActive(true);
    // The number ties each timer to its own failure. With failures at 0 s and 1 s, the first timer
    // fires at 2.5 s, finds 1 against 2 and does nothing; the second hides the notice at 3.5 s.
    int shown = ++linkFailures_;
    invoke(linkFailedTime, [this, shown] {
        if (shown == linkFailures_ && LinkFailed) {
            LinkFailed->setActive(false);
        }
    });
}

// The rate link counts as used only once the store page was really opened, so a player whose store
// could not be reached is still offered the rate-us panel.
void MainMenuButtons::RateUsLink()
{
    follow(AdsDefination::rates_us, [this] { engine().settings().setInt("rateus", 1); });
}

void MainMenuButtons::MoreGames()
{
    follow(AdsDefination::more_games);
}

void MainMenuButtons::PrivacyPolicyLink()
{
    follow(AdsDefination::privacy_policy);
}

void PrivacyPolicy_Varnis::onEnable()
{
    CrossPromotion->setActive(false);
    // The façade publishes itself only after its first requests; until then there is no banner to hide.
    if (AdmobCalling::_instance) {
        AdmobCalling::_instance->HideBanner();
    }
}

void PrivacyPolicy_Varnis::onDisable()
{
    // The handle is tested because the object may be gone by the time this panel is disabled.
    if (CrossPromotion) {
        CrossPromotion->setActive(false);
    }
    if (AdmobCalling::_instance) {
        AdmobCalling::_instance->ShowBanner();
    }
}

void PlaySound::onCreate()
{
    Sound = gameObject().get<eng::AudioSource>();
}

void PlaySound::PlayAudio(std::string clip)
{
    auto sound = eng::synth::byName(clip);
    if (!sound) {
        // An unknown name fails before the source is touched, so whatever it was playing goes on.
        throw eng::Failure("There is no sound named " + clip);
    }
    PlayAudio(sound);
}

void PlaySound::PlayAudio(eng::AudioClipRef clip)
{
    // The source holds one clip, so each call replaces the previous one.
    Sound->clip = std::move(clip);
    Sound->Play();
}

} // namespace game
