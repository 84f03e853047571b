#pragma once

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/color.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace content {

// How a particle burst looks and runs: what it throws, how fast and how far, for how long, and where
// it is drawn. Every burst and sparkle of the game is one of the named looks below, so a change to
// how the game's effects look is made here and nowhere else. A scene copies a look and changes only
// what differs at that place (its colour, its count, its direction).
struct BurstLook {
    std::string sprite = "ui/particle/dot";
    eng::Color color = eng::Color::white();
    int count = 40; // particles thrown at once when played (each cycle when looping); 0 throws none
    std::vector<eng::ParticleBurst> laterBursts{}; // more throws within the cycle
    float speed = 3.5f;
    float size = 0.22f;
    float lifetime = 1.2f;
    float gravity = 2.0f;
    float cone = 180.0f;
    glm::vec2 direction{0.0f, 1.0f};
    float rate = 0.0f;   // particles a second after the throw, for as long as the cycle
    float radius = 0.0f; // particles start anywhere this far from the emitter
    float cycle = 1.0f;  // seconds it emits for; a looping one throws again each cycle
    bool loop = false;
    bool playOnAwake = false;
    int order = 150;     // sorting order among particle systems
    bool overUi = false; // drawn over the UI canvases
    std::vector<eng::ParticleSizeKey> sizeOverLife{};
    std::vector<eng::ParticleColorKey> colorOverLife{};

    BurstLook withColor(eng::Color tint) const;
    BurstLook withCount(int particles) const;
    BurstLook withSprite(std::string art) const;
};

// A particle system on `object` with `look`.
eng::ParticleSystem& addBurst(eng::GameObject& object, const BurstLook& look);
// The same on a new child `name` of `parent` at `at`.
eng::ParticleSystem& addBurst(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                              glm::vec3 at, const BurstLook& look);

// The looks, by the place that shows them.
namespace bursts {

// Gym: the sparkle at a reached marker, the fireworks of a finished figure, the rockets of the finale
// (one cycle a rocket, set there) and the cheer's confetti from a corner.
extern const BurstLook gymSparkle;
extern const BurstLook gymFirework;
extern const BurstLook gymRocket;
extern const BurstLook gymCheer;

// Theatre: what each dance sets off on stage, for the wait before the dance and most of the dance.
extern const BurstLook confettiRain;
extern const BurstLook starShower;
extern const BurstLook heartCloud;
extern const BurstLook flameJets;

// Salon scenes (spa, hair styling): celebrations over the girl, the spa's fireworks (one cycle a
// shell, set there) and the hair's flames of hearts.
extern const BurstLook salonSparkles;
extern const BurstLook salonHearts;
extern const BurstLook salonStars;
extern const BurstLook salonConfetti;
extern const BurstLook spaFirework;
extern const BurstLook hairFire;

// Photo shoot: the celebrations above the girl's head and the spark at a tap.
extern const BurstLook photoConfetti;
extern const BurstLook photoHearts;
extern const BurstLook photoStars;
extern const BurstLook photoHit;

// Restaurant: the splash of a poured sauce, the pop of a bite, the celebrations and fireworks of a
// finished dish, and the sparkles now and then over the room.
extern const BurstLook sauceSplash;
extern const BurstLook eatPop;
extern const BurstLook dishCelebration;
extern const BurstLook dishFirework;
extern const BurstLook roomSparkle;

// Level map (all UI, so drawn over it): the burst at a tapped button and the fireworks.
extern const BurstLook mapTap;
extern const BurstLook mapFirework;

// Tool panel: the celebrations it picks from and the touch effect.
extern const BurstLook toolSparkle;

// Boutique: the effects around the girl when an item is worn, and the touch effect.
extern const BurstLook dressEffect;
extern const BurstLook necklaceEffect;
extern const BurstLook tightsEffect;
extern const BurstLook shoesEffect;
extern const BurstLook boutiqueTouch;

// The level-complete celebration over everything: sparkles over the middle, confetti from the sides.
extern const BurstLook levelCompleteSparkles;
extern const BurstLook levelCompleteConfetti;

// The girl: sparkles that stay on an applied item, the bursts her clips play, her dances' flames.
extern const BurstLook itemSparkle;
extern const BurstLook clipBurst;
extern const BurstLook danceFire;

// Main menu: the sparkles now and then over the shop.
extern const BurstLook menuSparkle;

} // namespace bursts

} // namespace content
