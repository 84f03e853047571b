#pragma once

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/color.h"

#include <glm/glm.hpp>
#include <string>

namespace content {

// Particle effects the gym and the theatre share: bursts of sparks and confetti over the scene.
struct BurstLook {
    std::string sprite = "ui/particle/dot";
    eng::Color color = eng::Color::white();
    int count = 40;
    float speed = 3.5f;
    float size = 0.22f;
    float lifetime = 1.2f;
    float gravity = 2.0f;
    float cone = 180.0f;
    glm::vec2 direction{0.0f, 1.0f};
    float rate = 0.0f;
    float radius = 0.0f; // particles start anywhere this far from the emitter  // particles a second after
                         // the burst, for as long as the system's cycle
};

// A particle system on `object` that throws one burst when played (again each cycle when looping),
// then keeps emitting at the look's rate until the cycle is over.
eng::ParticleSystem& addBurst(eng::GameObject& object, const BurstLook& look, bool loop, float cycle = 1.0f);

// A firework copied into the scene: it bursts on its first frame and removes itself 5.5 s later.
eng::Template fireworkTemplate(const std::string& name, glm::vec3 position, const BurstLook& look);

} // namespace content
