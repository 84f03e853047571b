#pragma once

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

#include <string>

namespace eng {
class Outline;
}

namespace game {

class CharacterController;

// The tool panel of the makeup, hair and boutique scenes. Its item operations are bound to the item
// buttons; each applies one item to the character and stores the choice at once.
class ToolTab : public eng::Component {
public:
    static inline eng::Handle<ToolTab> Instance;

    std::string AnimationString;
    eng::Handle<eng::GameObject> PlayParticle;
    eng::Handle<eng::ParticleSystem> HitEffectparticle;
    eng::Handle<eng::GameObject> CacheUi;
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::Animator> CharacterAnimator;
    eng::Handle<CharacterController> Controller;
    int localValue = 0;
    eng::Handle<eng::Outline> Suboutline;
    eng::Handle<eng::Outline> Parentoutline;

    void popUi(eng::GameObject* PopUi);
    void DataSet1(int id);
    void DataSet2(int id);
    void DataSet3(int id);
    void DataSet4(int id);
    void DataSet5(int id);
    void DataSet6(int id);
    void ChangeSpriteMeshSet(int Id);
    void ChangeLegs(int id);
    void OnChangeDress();
    void PlayHurrayparticle();
    void SubEnable(eng::Outline* outline);
    void EnableParent(eng::Outline* outline);
    void HitEffect(eng::GameObject* T);
    // Hair styling (the panel of the hair scene): pick style `id`, or show it finished.
    void ChangeHair(int id);
    void CheckIfHairsExits(int id);

protected:
    void onCreate() override;
    void onStart() override;

private:
    // Sets the sprite of every layer under `container` to item `id`, then plays a celebration
    // effect unless this is the boutique.
    void ChangeItem(int id, eng::GameObject& container, const std::vector<eng::SpriteRef>& ItemArray);
    eng::GameObject& groupChild(int child) const;
    const struct ItemSets& slotSet() const;
    void store(std::string_view key, int id);
    void playBoutiqueEffect(int index);
    bool inBoutique() const;
};

} // namespace game
