#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"

#include <string>
#include <vector>

namespace game {

// The theatre (level 10): the girl dances on stage to the dance the player picks. While a dance plays
// the dance buttons are locked; the end of the girl's clip unlocks them.
class Theatre : public eng::Component {
public:
    static inline eng::Handle<Theatre> instance;

    eng::Handle<eng::GameObject> Parent;  // where the girl stands
    eng::Handle<eng::AudioSource> Fx;     // the stage's sound
    std::vector<eng::AudioClipRef> Clips; // accompaniments, one picked per dance
    // The dance buttons; a button with a child carries its unlock button on child 0.
    std::vector<eng::Handle<eng::Button>> Buttons;

    void PlayAnimation(std::string Animation);
    eng::Sequence PlayParticles(std::string Animation);
    void GoHome();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void unlockButtons();
};

} // namespace game
