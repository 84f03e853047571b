#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "platform/url_opener.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Image;
}

namespace game {

// The main menu: the play button, the sound switch, the consent-dependent objects and the menu's own
// dancing girl.
class MainMenu : public eng::Component {
public:
    eng::Handle<eng::GameObject> Girl;
    std::vector<eng::SpriteRef> AudioMute; // 0 sound on, 1 sound off
    eng::Handle<eng::Image> Mute;
    std::vector<eng::Handle<eng::GameObject>> Policies; // 0 before consent, 1 after

    // The play button: the level map ("Selection") two seconds later.
    void LoadScene(int id);
    void AudioChange();
    void ChangePolicy();
    eng::Sequence Dance();

protected:
    void onStart() override;

private:
    eng::Sequence openMap();
    void applySound(bool on);
};

// The menu's buttons and back-key panels: rate us or exit, the consent panel and the three links.
class MainMenuButtons : public eng::Component {
public:
    eng::Handle<eng::GameObject> ExistPanel;
    eng::Handle<eng::GameObject> RateUs;
    eng::Handle<eng::GameObject> GDPRPanel;
    // Pages over the menu that back closes before anything else (the more-games page), top-most last.
    std::vector<eng::Handle<eng::GameObject>> Pages;
    bool ispanel = false;
    // Shown for a moment when a link could not be opened.
    eng::Handle<eng::GameObject> LinkFailed;
    static constexpr float linkFailedTime = 2.5f;

    void ClosePanel();
    void ExitApplication();
    void OpenGDPR();
    void CloseGDPRPanel();
    void RateUsLink();
    void MoreGames();
    void PrivacyPolicyLink();

protected:
    void onUpdate() override;

private:
    // Opens a link; once it is known to have opened, runs `opened`; if it did not, says so.
    void follow(const std::string& url, std::function<void()> opened = {});
    eng::Sequence awaitLink(std::shared_ptr<const platform::UrlOpener::LinkOpening> opening,
                            std::function<void()> opened);
    void settleLink(const platform::UrlOpener::LinkOpening& opening, const std::function<void()>& opened);
    void showLinkFailed();
    int linkFailures_ = 0;
};

// On the consent panel: while it is open the banner ad and the cross-promotion are out of the way.
class PrivacyPolicy_Varnis : public eng::Component {
public:
    eng::Handle<eng::GameObject> CrossPromotion;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Plays a clip from the start on its object's audio source.
class PlaySound : public eng::Component {
public:
    eng::Handle<eng::AudioSource> Sound;
    void PlayAudio(eng::AudioClipRef clip);
    // The same with one of the game's sounds by name ("tap", "chime", ...), for bindings and scripts.
    void PlayAudio(std::string clip);

protected:
    void onCreate() override;
};

} // namespace game
