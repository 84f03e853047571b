#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

#include <array>
#include <vector>

namespace game {

// The spa: six treatment steps in a fixed order. Each step opens one tool button (the pointing hand
// moves beside it); the step's tool, through Drag, particleCollision or Spa, fills the progress slider
// and calls EnableButton to open the next step. After the sixth the celebration plays and the level
// map comes back with the second scene unlocked. The girl here is the scene's own, not the persistent
// character.
class spa : public eng::Component {
public:
    // The live spa controller: the one the opening sequence published, else the first one in the
    // scene (which is then published). Null when there is none, so a tool that reports after the
    // scene went does nothing.
    static spa* instance(eng::Engine& engine);

    eng::Handle<eng::GameObject> Girl;
    eng::Handle<eng::GameObject> FaceWater; // its child 0 holds the drops' particle system
    eng::Handle<eng::GameObject> Bleech;    // second cream layer
    eng::Handle<eng::GameObject> Soap;      // first cream layer
    eng::Handle<eng::Button> BackButton;
    std::array<int, 8> useSequence{0, 2, 5, 1, 3, 2, 5, 4}; // button of each step; 0..5 are used
    int sequenceId = 0;                                     // the next step to open
    std::vector<eng::Handle<eng::Button>> buttons;          // each with an outline and a tween component
    std::vector<eng::Handle<eng::GameObject>> DragItems;
    eng::Handle<eng::GameObject> SpaParticle;
    eng::Handle<eng::Slider> slider;
    eng::Handle<eng::AudioSource> PlayEffect;
    std::vector<eng::AudioClipRef> Particleclip;
    eng::AudioClipRef TowelClip;
    eng::Handle<eng::GameObject> Hand;
    eng::Handle<eng::GameObject> handIndicator;
    eng::Handle<eng::GameObject> FireWorks;
    eng::Handle<eng::GameObject> StartPositionHand; // the hand's own transform; only its x is used

    // Opens the next step, or ends the treatment after the sixth.
    void EnableButton();
    // One physics step of a cream tool dragged over a "Soap" area.
    void Spa(eng::GameObject& area, eng::GameObject& tool);
    void PlaySpaParticle();
    void PlayTownl();
    void SelecDragItem(int id);
    void GoBack(float time);
    // About 4.5 s of celebration for time 5, none for any other; then the level map, unlocked once.
    eng::Sequence GoBackHome(float time);
    eng::Sequence EnableStartItems();

    // What a step shows on her face when it opens; the layers a step does not name stay as they are.
    enum class FaceLayers {
        Unchanged,
        FirstCream,  // the first cream, to paint on
        WaterDrops,  // drops to wash or dry off; both creams go
        SecondCream, // the second cream, to paint on; the drops go
    };

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    eng::Button& stepButton(int step) const;
    void showFaceLayers(FaceLayers layers);

    static inline eng::Handle<spa> published_;
};

} // namespace game
