/*
 * Plays the particle systems of an object's children one at a time at random intervals, from a
 * sequence that runs for as long as it is kept alive.
 */
#include "game/ui/random_particles_play.h"

#include "engine/particles/particle_system.h"

namespace game {

void RandomParticlesPlay::onStart()
{
    start(PlayRandomParticle());
}

eng::Sequence RandomParticlesPlay::PlayRandomParticle()
{
    for (;;) {
        co_await eng::wait(engine().random().range(MinTime, MaxTime));
        // Counted anew each round, so children may come and go between plays.
        auto count = static_cast<int>(gameObject().childCount());
        if (count == 0) {
            continue;
        }
        // The pick is used as an index, so count itself must lie outside the range.
        int pick = engine().random().range(0, count);
        // A picked child without a particle system makes this a silent round.
        if (auto* particles = gameObject().child(pick).get<eng::ParticleSystem>()) {
            particles->Play();
        }
    }
}

} // namespace game
