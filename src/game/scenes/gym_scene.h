#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/ui/button.h"

#include <vector>

namespace game {

// The gym (level 9): a sequence of exercise figures traced with the pen (Trail). Each finished figure
// makes the girl dance; the end of that dance brings the next figure, and after the last one the
// scene celebrates and returns to the level map.
class GymScene : public eng::Component {
public:
    static inline eng::Handle<GymScene> instance;

    eng::Handle<eng::GameObject> Parent; // where the girl stands
    int startPoint = 0;                  // index in AllPoints of the current waypoint
    int set = 0;                         // the current exercise
    // One object per exercise; its children are the waypoints in tracing order, and child 0 of each
    // waypoint carries the box collider and the line. The set's parent is shown and hidden with it.
    std::vector<eng::Handle<eng::GameObject>> Sets;
    // One object per exercise; child i is the marker of waypoint i, with a tween (its pulse).
    std::vector<eng::Handle<eng::GameObject>> AttachPoints;
    std::vector<eng::Handle<eng::BoxCollider3D>> AllPoints; // the current set's waypoint colliders
    eng::Handle<eng::Button> Back;
    eng::Handle<eng::AudioSource> Audio;
    eng::Handle<eng::ParticleSystem> GymParticle; // sparkle at the next waypoint
    eng::Handle<eng::GameObject> PlayParticle;    // parent of the celebration particle systems
    std::vector<eng::AudioClipRef> EffectClips;
    eng::Handle<eng::AudioSource> Fx;
    std::vector<eng::Template> FireWorks; // copied when a set is finished
    eng::Handle<eng::GameObject> FinalFireWorks;

    // Set up the current exercise, or finish the scene when every exercise is done.
    void ChangeSet();
    void PlayHurrayparticle();
    void HitEffect(eng::GameObject* t);

    // The dance that closes exercise `set` ("Dance1" for the first).
    static std::string danceOf(int set);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void onCharacterClipEnded();
};

} // namespace game
