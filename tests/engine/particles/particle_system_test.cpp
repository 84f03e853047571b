#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// 1/16 s frames, 16 particles a second and 8 units a second: one particle born per frame, each
// moving exactly 0.5 units per frame, so every count below is exact.
constexpr float step = 0.0625f;

class HitCounter : public Component {
public:
    std::vector<std::string> hits;
    void onParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
};

struct Stream {
    Engine engine;
    ParticleSystem* system = nullptr;
    HitCounter* counter = nullptr;
    GameObject* target = nullptr;

    Stream()
    {
        Engine::BuildScope scope(engine);
        GameObject& nozzle = engine.create("Nozzle");
        system = &nozzle.add<ParticleSystem>();
        system->loop = true;
        system->rateOverTime = 16.0f;
        system->startSpeed = 8.0f;
        system->startLifetime = 3.0f;
        system->direction = {1.0f, 0.0f};
        system->coneAngle = 0.0f;
        system->collision = true;
        system->collidesWith = layerBit(0);
        // The emitter's own collider never counts.
        nozzle.add<CircleCollider2D>().radius = 0.3f;
        counter = &nozzle.add<HitCounter>();

        // Its near face at x = 2.7: a particle crosses it on its sixth move (2.5 -> 3.0).
        target = &engine.create("Face");
        target->setPosition({3.2f, 0.0f, 0.0f});
        auto& box = target->add<BoxCollider2D>();
        box.size = {1.0f, 4.0f};
        box.isTrigger = true;
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine.frame(step);
        }
    }
};

TEST(ParticleCollision, EachParticleThatReachesTheTargetReportsOnceAndDies)
{
    Stream stream;
    stream.system->Play();
    stream.run(30);
    // Born in frames 1..30; the ones born by frame 24 have made their sixth move.
    EXPECT_EQ(stream.counter->hits.size(), 24u);
    EXPECT_EQ(stream.system->particleCount(), 6u) << "a particle that hit must die";
    for (const auto& name : stream.counter->hits) {
        EXPECT_EQ(name, "Face");
    }
}

TEST(ParticleCollision, ATargetMovedToAnExcludedLayerStopsReportingAtOnce)
{
    Stream stream;
    stream.system->Play();
    stream.run(10);
    ASSERT_EQ(stream.counter->hits.size(), 4u);
    stream.target->setLayer(5);
    stream.run(10);
    EXPECT_EQ(stream.counter->hits.size(), 4u);
    EXPECT_EQ(stream.system->particleCount(), 16u) << "the particles fly on through it";

    // Back on a counted layer, the particles now inside it hit as they move.
    stream.target->setLayer(0);
    stream.run(1);
    EXPECT_GT(stream.counter->hits.size(), 4u);
}

TEST(ParticleSystem, ANonLoopingSystemStopsPlayingAfterItsDurationPlusLifetimeAndPlaysItsChildren)
{
    Engine engine;
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& burst = engine.create("Burst");
        parent = &burst.add<ParticleSystem>();
        parent->duration = 0.5f;
        parent->startLifetime = 0.25f;
        parent->rateOverTime = 0.0f;
        parent->bursts = {{0.0f, 12}};
        child = &engine.create("Sparkles", &burst).add<ParticleSystem>();
        child->duration = 0.25f;
        child->startLifetime = 0.25f;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    engine.frame(step);
    EXPECT_EQ(parent->particleCount(), 12u) << "the burst at time 0";
    for (int i = 0; i < 10; ++i) {
        engine.frame(step);
    }
    EXPECT_TRUE(parent->isPlaying()) << "0.6875 s of 0.75";
    EXPECT_FALSE(child->isPlaying());
    engine.frame(step);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0u);
}

} // namespace
} // namespace eng
