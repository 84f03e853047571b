#pragma once

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/item_sets.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

// The girl: her item groups, the sprites that dress them, her blink, and the hooks her animation
// clips call. The persistent one is the game manager's first child.
class CharacterController : public eng::Component {
public:
    // The live character component created last. When it is destroyed (a scene's own girl going with
    // its scene), the one created before it takes its place again.
    static inline eng::Handle<CharacterController> Instance;

    std::vector<std::shared_ptr<ItemSets>> Sets;
    std::vector<eng::Handle<eng::GameObject>> LevelItems;
    eng::Handle<eng::GameObject> GirlEyes;
    eng::Handle<eng::GameObject> Lipsparticles;
    eng::Handle<eng::GameObject> NecklaceParticles;
    eng::Handle<eng::GameObject> Eyeparticles;
    eng::Handle<eng::SpriteRenderer> LeftShoe;
    eng::Handle<eng::SpriteRenderer> RightShoe;
    eng::Handle<eng::GameObject> LeftLeg;
    eng::Handle<eng::GameObject> RightLeg;
    std::vector<eng::Color> ChangeLegColor;
    std::vector<eng::Template> FireParticles;
    eng::Handle<eng::GameObject> BurstParticles;

    // Clip-end hook: runs the reactions the current scene registered, in registration order.
    void OnAnimationComplete(int value);
    void OnChangeAnimation();
    void FireParticle();
    void burstParticles();

    // A scene attaches what it does when one of the character's clips ends; the reaction goes away
    // with its owner.
    void addAnimationCompleteReaction(eng::Component& owner, std::function<void()> reaction);

    eng::Sequence Blink();

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Reaction {
        eng::Handle<eng::Component> owner;
        std::function<void()> run;
    };
    std::vector<Reaction> reactions_;
    bool blinkStarted_ = false;
    eng::SequenceRef blink_; // the one blink run; a new one starts only once it has ended
    static inline std::vector<eng::Handle<CharacterController>> created_;
};

} // namespace game
