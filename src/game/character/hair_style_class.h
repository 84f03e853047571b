#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/character/item_sets.h"

#include <vector>

namespace game {

// The hair-styling scene: the player picks a style (ToolTab::ChangeHair), takes the comb and combs
// the hair; every 2 s of contact moves the style one frame on, and after four steps the style is
// finished, ticked, celebrated and saved under "hairid". Progress is kept between drags and when
// another style is picked midway. It starts after the tool panel, whose first frame it relies on.
class HairStyleClass : public eng::Component {
public:
    static inline eng::Handle<HairStyleClass> instance;

    eng::Handle<AnimationSetController> ToInteractWith;
    eng::Handle<eng::GameObject> Parent;                           // where the character stands
    std::vector<eng::Handle<eng::GameObject>> InteractableObjects; // entry 0 is the comb
    eng::Handle<eng::Slider> Slider;
    eng::Handle<eng::GameObject> ParticleSystem; // its children carry the combing effects
    eng::Handle<eng::GameObject> comb;           // the comb button
    eng::Handle<eng::Button> Back;
    eng::Handle<eng::AudioSource> source;
    eng::Handle<eng::AudioSource> Fx;
    std::vector<eng::AudioClipRef> ParticleSound;
    eng::AudioClipRef CombClip;
    eng::Handle<eng::GameObject> tab; // the style picker
    int temoraryHairs = 0;            // 0-based style being worked on
    std::vector<int> Hairs;           // 0-based styles finished or restored during this visit
    float time = 0.0f;                // contact time of the current combing step
    int loop = 0;                     // combing steps done on the current style
    eng::Handle<eng::Image> ChacheTick;
    eng::Template FireParticle;
    std::vector<eng::Handle<eng::GameObject>> Ticks; // index = style number - 1

    void EnableInteractiveObject(int id);
    void CacheTick(eng::Image* tick);
    // One combing update, for every physics step in which the dragged comb touches the hair.
    void HairWork(eng::GameObject& collision);

    static constexpr std::size_t framesPerStyle = AnimationSetController::framesToComb;

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    void effectBurst();
    void finishStyle();
};

} // namespace game
