#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

#include <memory>
#include <vector>

namespace game {

class CharacterController;
class AnimationSetController;

// The persistent owner of the run: it survives scene loads, carries the character as its first child,
// keeps the unlock counter in memory, restores the saved look at start, plays the level-complete
// celebration and takes the player back to the level map when a salon scene is finished.
class GameManager : public eng::Component {
public:
    static inline eng::Handle<GameManager> instance;

    // The settings key of the unlock counter.
    static constexpr const char* unlockCounterKey = "LevelUnlocks";

    int Level = 0;             // scene that is current or being loaded
    int LevelSequence = 0;     // in-memory unlock counter
    std::vector<int> Sequence; // salon scenes in map order
    bool GameAudio = true;
    eng::Handle<CharacterController> Controller;
    eng::Handle<eng::ParticleSystem> LevelCOmplete;
    eng::Handle<eng::Animator> LevelCompleted; // the level-completed banner
    eng::Handle<eng::AudioSource> Source;
    std::vector<eng::AudioClipRef> LevelCOmpleteAudios;
    int HairChosen = -1; // styled hair, 1-based; -1 when none
    int Hairchosen = -1; // hair last picked in the hair scene
    std::shared_ptr<eng::SceneLoad> operation;
    eng::Handle<game::AnimationSetController> AnimationSetController;
    eng::Handle<eng::GameObject> Hairs;

    // Return to the level map after WaitTime seconds, raising the counter when it is below condition.
    void LoadScene(int condition, float WaitTime);
    eng::Sequence loadLevel(int condition, float WaitTime);
    // The one rule of the unlock counter: raised by one and stored at once, only while below condition.
    void raiseUnlockCounter(int condition);
    // Load scene id behind the banner, after a 3-second wait.
    void SceneLoadBind(int id);
    void PlayHurray();
    // Restores the saved look onto the character.
    void SetHairs();
    void OnSceneLoaded();

protected:
    void onCreate() override;

private:
    void keepCharacter();
    eng::Sequence releaseAfterBanner(std::shared_ptr<eng::SceneLoad> pending);
};

} // namespace game
