#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace eng {
class Image;
}

namespace game {

// The main menu: the play button, the sound switch, the consent-dependent objects and the menu's own
// dancing girl.
class MainMenu : public eng::Component {
public:
    eng::Handle<eng::GameObject> Girl;
    std::vector<eng::SpriteRef> AudioMute;   // 0 sound on, 1 sound off
    eng::Handle<eng::Image> Mute;
    std::vector<eng::Handle<eng::GameObject>> Policies;  // 0 before consent, 1 after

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

// Plays a clip from the start on its object's audio source.
class PlaySound : public eng::Component {
public:
    eng::Handle<eng::AudioSource> Sound;
    void PlayAudio(eng::AudioClipRef clip);

protected:
    void onCreate() override;
};

} // namespace game
