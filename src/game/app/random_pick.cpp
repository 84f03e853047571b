/*
 * Plays a random child's particles or a random clip, and does nothing when there is none to choose
 * from.
 */
#include "game/app/random_pick.h"

#include "engine/particles/particle_system.h"

namespace game {

bool playRandomCelebration(eng::Engine& engine, eng::GameObject& parent)
{
    int count = static_cast<int>(parent.childCount());
    if (count == 0) {
        return false;
    }
    // The upper bound is left out: three children give 0, 1 or 2.
    eng::GameObject& pick = parent.child(engine.random().range(0, count));
    auto* particles = pick.get<eng::ParticleSystem>();
    // There is no second draw, so a busy pick returns false even when a sibling is idle.
    if (particles == nullptr || particles->isPlaying()) {
        return false;
    }
    particles->Play();
    return true;
}

void playRandomClip(eng::Engine& engine, const eng::Handle<eng::AudioSource>& source,
                    const std::vector<eng::AudioClipRef>& clips)
{
    if (clips.empty()) {
        return;
    }
    int pick = engine.random().range(0, static_cast<int>(clips.size()));
    source->PlayOneShot(clips[static_cast<std::size_t>(pick)]);
}

} // namespace game
