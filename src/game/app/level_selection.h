#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"

#include <memory>
#include <vector>

namespace eng {
class Animator;
class Button;
class Image;
class Text;
} // namespace eng

namespace game {

// The level map ("Selection"): one button per salon scene, unlocked up to the stored counter.
// A tap on an open button starts that scene behind the loading overlay; a tap on a locked one tells
// the player which scene to play first.
class LevelSelection : public eng::Component {
public:
    static inline eng::Handle<LevelSelection> instance;

    std::vector<eng::Handle<eng::Button>> buttons; // index k - 3 for scene k; child 0 is the lock
    std::vector<eng::SpriteRef> Sprites;           // the burst's picture for each button
    eng::Handle<eng::ParticleSystem> system;
    eng::Handle<eng::Animator> Level1Animator; // on the map content; its parent holds the scroll view
    std::vector<eng::Template> FireWorks;
    eng::Handle<eng::GameObject> SpawnPoint;
    eng::Handle<eng::GameObject> Loading;
    eng::Handle<eng::GameObject> Hand;
    eng::Handle<eng::GameObject> LevelLocked;
    eng::Handle<eng::Image> LockedImage;
    eng::Handle<eng::Text> LockedText;
    eng::Handle<eng::AudioSource> Click;
    eng::AudioClipRef clickclip;

    // The unlock pass: opens buttons 0 to the stored counter.
    void levelValidate();
    void Play(int id);
    void MainMenu();
    void CheckSequence();

    eng::Sequence Fireworks();

protected:
    void onCreate() override;
    void onStart() override;

private:
    eng::Sequence enterScene(std::shared_ptr<eng::SceneLoad> pending);
    eng::Sequence showMenu();
    void setTween(eng::Button& button, bool enabled);
    // The last button index the counter can open; a counter past the map opens every button.
    int lastOpenButton(int counter) const;
};

} // namespace game
