#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

// Makes a scene object a tool the player drags: it trails the finger by a tenth of a second, springs
// back to where it was made 0.1 s after release, plays its effect and sound while it moves, and
// reports each physics step in which it overlaps a tagged area to the scene that owns the area
// ("Hairs" to hair styling, "Soap" to the spa). A tool named "Comb" also plays the sound on its
// child 1 from touch down to release.
class Drag : public eng::Component {
public:
    eng::Handle<eng::Camera> camera;
    bool Draging = false;          // true from the first drag frame until the touch is released
    glm::vec3 startposition{0.0f}; // the rest position
    eng::Handle<eng::AudioSource> Source;
    eng::Handle<eng::ParticleSystem> System;    // may be unset
    eng::Handle<eng::GameObject> HandIndicator; // may be unset

    void SourcePlay();
    eng::Sequence ResetPosition();

protected:
    void onCreate() override;
    void onEnable() override;
    void onTouchDown() override;
    void onDrag() override;
    void onRelease() override;
    void onTriggerStay(eng::GameObject& other) override;

private:
    eng::AudioSource* combSound() const;

    // The follow tweens still running; stopped when the tool springs back so none lands after it.
    std::vector<eng::TweenRef> follow_;
};

} // namespace game
