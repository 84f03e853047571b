#include "engine/anim/motion_types.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/ui/active_object_scale.h"
#include "game/ui/alpha_to_and_fro.h"
#include "game/ui/alpha_to_and_fro_image.h"
#include "game/ui/move_camera.h"
#include "game/ui/move_to_fro.h"
#include "game/ui/random_particles_play.h"
#include "game/ui/scale_ping_pong.h"
#include "game/ui/scale_to.h"
#include "game/ui/sprite_button.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A bare engine with the motion systems and input, stepped by an exact binary fraction of a second
// so that 64 frames make exactly one second.
struct MoverWorld {
    static constexpr float frameTime = 1.0f / 64.0f;
    eng::Engine engine;

    MoverWorld()
    {
        eng::addMotionSystems(engine);
        eng::Input::of(engine);
    }
    eng::GameObject& made(const std::string& name, const std::function<void(eng::GameObject&)>& setUp)
    {
        eng::Engine::BuildScope scope(engine);
        auto& object = engine.create(name);
        setUp(object);
        return object;
    }
    void frames(int count, float deltaTime = frameTime)
    {
        for (int i = 0; i < count; ++i) {
            engine.frame(deltaTime);
        }
    }
    eng::Input& input() { return eng::Input::of(engine); }
};

float spriteAlpha(eng::GameObject& object)
{
    return object.get<eng::SpriteRenderer>()->color.a;
}

// Alpha after each listed frame, counted from the first frame of the component.
struct AlphaCheck {
    int frame;
    float alpha;
};

void expectAlphas(MoverWorld& world, eng::GameObject& object, const std::vector<AlphaCheck>& checks,
                  const std::function<float(eng::GameObject&)>& alphaOf)
{
    int done = 0;
    for (const AlphaCheck& check : checks) {
        world.frames(check.frame - done);
        done = check.frame;
        EXPECT_NEAR(alphaOf(object), check.alpha, 1e-5f) << "after frame " << check.frame;
    }
}

} // namespace

// The fade rests only on an exact 0 or 1: the first test from opaque fades "to 1", the second frame
// starts the real fade (quadratic ease-out: 0.75 of the way at half time), the sprite rests at 0 for
// about a frame and comes back the same way. A start alpha in between never moves.
TEST(Movers, AlphaToAndFroFadesOnlyFromAnExactEnd)
{
    struct Case {
        const char* name;
        float startAlpha;
        bool image;
        std::vector<AlphaCheck> checks;
    };
    const std::vector<AlphaCheck> fromOpaque = {
        {1, 1.0f},   {2, 1.0f},   {3, 1.0f - (1.0f - (63.0f / 64.0f) * (63.0f / 64.0f))},
        {34, 0.25f}, {66, 0.0f},  {67, 0.0f},
        {99, 0.75f}, {131, 1.0f}, {132, 1.0f},
    };
    const Case cases[] = {
        {"opaque sprite", 1.0f, false, fromOpaque},
        {"opaque image", 1.0f, true, fromOpaque},
        {"half-transparent sprite", 0.5f, false, {{1, 0.5f}, {2, 0.5f}, {200, 0.5f}}},
        {"half-transparent image", 0.5f, true, {{1, 0.5f}, {200, 0.5f}}},
        {"transparent sprite: the fade in starts at once", 0.0f, false, {{1, 0.0f}, {33, 0.75f}, {65, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverWorld world;
        auto& object = world.made("Fader", [&](eng::GameObject& o) {
            if (c.image) {
                o.add<eng::Image>().color.a = c.startAlpha;
                o.add<game::AlphaToAndFroImage>();
            } else {
                o.add<eng::SpriteRenderer>().color.a = c.startAlpha;
                o.add<game::AlphaToAndFro>();
            }
        });
        auto alphaOf = [image = c.image](eng::GameObject& o) {
            return image ? o.get<eng::Image>()->color.a : spriteAlpha(o);
        };
        expectAlphas(world, object, c.checks, alphaOf);
    }
}

TEST(Movers, AlphaToAndFroStopsWithItsObjectAndDoesNotStartAgain)
{
    MoverWorld world;
    auto& object = world.made("Fader", [](eng::GameObject& o) {
        o.add<eng::SpriteRenderer>();
        o.add<game::AlphaToAndFro>();
    });
    world.frames(66);
    ASSERT_EQ(spriteAlpha(object), 0.0f);
    object.setActive(false);
    world.frames(5);
    object.setActive(true);
    world.frames(200);
    EXPECT_EQ(spriteAlpha(object), 0.0f) << "the fade sequence came back with its object";
}

// Every enabling gives 2 x base - (0.2, 0.2, 1); disabling puts the base back, so it never grows.
TEST(Movers, ActiveObjectScaleEnlargesWhileEnabledOnly)
{
    struct Case {
        glm::vec3 base;
        glm::vec3 enlarged;
    };
    for (auto [base, enlarged] :
         {Case{{0.5f, 0.5f, 1.0f}, {0.8f, 0.8f, 1.0f}}, Case{{1.0f, 1.0f, 1.0f}, {1.8f, 1.8f, 1.0f}},
          Case{{2.0f, 1.0f, 3.0f}, {3.8f, 1.8f, 5.0f}}}) {
        SCOPED_TRACE(base.x);
        MoverWorld world;
        game::ActiveObjectScale* scaler = nullptr;
        auto& object = world.made("Button", [&](eng::GameObject& o) {
            o.setLocalScale(base);
            scaler = &o.add<game::ActiveObjectScale>();
        });
        auto near = [](glm::vec3 a, glm::vec3 b) {
            return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-6f)));
        };
        EXPECT_TRUE(near(object.localScale(), enlarged));
        scaler->setEnabled(true);
        object.setActive(true);
        EXPECT_TRUE(near(object.localScale(), enlarged)) << "grew on a second enabling";
        object.setActive(false);
        EXPECT_TRUE(near(object.localScale(), base));
        object.setActive(true);
        EXPECT_TRUE(near(object.localScale(), enlarged));
        scaler->setEnabled(false);
        EXPECT_TRUE(near(object.localScale(), base));
        scaler->setEnabled(true);
        EXPECT_TRUE(near(object.localScale(), enlarged));
    }
}

// The clamp comes before the move: a drag may carry the object past a bound for one step. Only touch
// 0 counts, and the object moves against the finger (screen y runs down, the world's y up).
TEST(Movers, MoveCameraClampsFirstThenMovesAgainstTouchZero)
{
    constexpr float step = eng::Engine::fixedStep; // one physics step per frame
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec2 fingerMove;                      // touch 0's move in the dragging frame
        std::optional<glm::vec2> secondFingerMove; // finger 1, down since the press, moves in that frame
        glm::vec3 afterDrag;
        glm::vec3 afterNextStep;
    };
    const Case cases[] = {
        {"at the right bound, finger moving left",
         {5.6f, 0.0f, 0.0f},
         {-100.0f, 0.0f},
         {},
         {5.8f, 0.0f, 0.0f},
         {5.6f, 0.0f, 0.0f}},
        {"finger moving up moves it down",
         {0.0f, 0.0f, 0.0f},
         {0.0f, -200.0f},
         {},
         {0.0f, -0.4f, 0.0f},
         {0.0f, -0.4f, 0.0f}},
        {"outside the bounds with z set: pulled in before the move",
         {-9.0f, 3.0f, 2.0f},
         {50.0f, 0.0f},
         {},
         {-6.1f, 0.8f, 0.0f},
         {-6.0f, 0.8f, 0.0f}},
        {"a second finger's move is ignored",
         {1.0f, 0.0f, 0.0f},
         {-50.0f, 0.0f},
         glm::vec2{400.0f, 400.0f},
         {1.1f, 0.0f, 0.0f},
         {1.1f, 0.0f, 0.0f}},
        {"a second finger moving while touch 0 rests",
         {1.0f, 0.0f, 0.0f},
         {0.0f, 0.0f},
         glm::vec2{400.0f, 400.0f},
         {1.0f, 0.0f, 0.0f},
         {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverWorld world;
        auto& view = world.made("View", [&](eng::GameObject& o) {
            o.setLocalPosition(c.start);
            o.add<game::MoveCamera>();
        });
        glm::vec2 finger{500.0f, 900.0f};
        const glm::vec2 secondFinger{500.0f, 500.0f};
        world.input().pointerDown(finger);
        if (c.secondFingerMove) {
            world.input().fingerDown(1, secondFinger);
        }
        world.frames(1, step);
        view.setLocalPosition(c.start); // the press frame's clamp is not what is tested
        world.input().pointerMove(finger + c.fingerMove);
        if (c.secondFingerMove) {
            world.input().fingerMove(1, secondFinger + *c.secondFingerMove);
        }
        world.frames(1, step);
        EXPECT_NEAR(view.position().x, c.afterDrag.x, 1e-5f);
        EXPECT_NEAR(view.position().y, c.afterDrag.y, 1e-5f);
        EXPECT_EQ(view.position().z, c.afterDrag.z);
        world.frames(1, step);
        EXPECT_NEAR(view.position().x, c.afterNextStep.x, 1e-5f);
        EXPECT_NEAR(view.position().y, c.afterNextStep.y, 1e-5f);
    }
}

// With the defaults the first burst comes 5 to 10 s after the first frame, from one random child.
TEST(Movers, RandomParticlesPlayWaitsFiveToTenSecondsBeforeTheFirstBurst)
{
    std::vector<double> firstBursts;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        MoverWorld world;
        world.engine.random().seed(seed);
        std::vector<eng::ParticleSystem*> systems;
        world.made("Ambient", [&](eng::GameObject& o) {
            o.add<game::RandomParticlesPlay>();
            for (int i = 0; i < 3; ++i) {
                auto& particles =
                    world.engine.create("Sparkle" + std::to_string(i), &o).add<eng::ParticleSystem>();
                particles.duration = 0.2f;
                particles.startLifetime = 0.2f;
                systems.push_back(&particles);
            }
        });
        world.frames(1);
        double firstFrame = world.engine.time();
        auto anyPlaying = [&] {
            return std::any_of(systems.begin(), systems.end(), [](auto* s) { return s->isPlaying(); });
        };
        while (!anyPlaying() && world.engine.time() < 12.0) {
            world.frames(1);
        }
        double waited = world.engine.time() - firstFrame;
        EXPECT_GE(waited, 5.0) << "seed " << seed;
        EXPECT_LE(waited, 10.0 + 2 * MoverWorld::frameTime) << "seed " << seed;
        firstBursts.push_back(waited);
    }
    std::sort(firstBursts.begin(), firstBursts.end());
    EXPECT_GT(firstBursts.back() - firstBursts.front(), 1.0) << "the pause is not random";
}

TEST(Movers, RandomParticlesPlayWithoutChildrenKeepsRunning)
{
    MoverWorld world;
    auto& object =
        world.made("Empty", [](eng::GameObject& o) { o.add<game::RandomParticlesPlay>().MaxTime = 5.0f; });
    world.frames(64 * 6);
    // A child added later is played by the next turn of the sequence.
    auto& particles = world.engine.create("Late", &object).add<eng::ParticleSystem>();
    particles.duration = 30.0f;
    world.frames(64 * 6);
    EXPECT_TRUE(particles.isPlaying());
}

// Objects made in the same frame pulse after their own delays of 0.4 to 0.6 s.
TEST(Movers, ScalePingPongObjectsMadeTogetherStartAtTheirOwnMoments)
{
    MoverWorld world;
    std::vector<eng::GameObject*> objects;
    world.made("Group", [&](eng::GameObject& group) {
        for (int i = 0; i < 6; ++i) {
            auto& o = world.engine.create("Pulse" + std::to_string(i), &group);
            o.add<game::ScalePingPong>().MinScale = 2.0f;
            objects.push_back(&o);
        }
    });
    std::vector<int> firstMoved(objects.size(), -1);
    for (int frame = 1; frame <= 64; ++frame) {
        world.frames(1);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (firstMoved[i] < 0 && objects[i]->localScale().x != 1.0f) {
                firstMoved[i] = frame;
            }
        }
    }
    for (int frame : firstMoved) {
        // Frame f has advanced (f - 1) / 64 s: the first move comes in the frame after the delay.
        EXPECT_GE(frame - 1, static_cast<int>(0.4f * 64)) << "started before its delay";
        EXPECT_LE(frame - 1, static_cast<int>(0.6f * 64) + 1) << "started after its delay";
    }
    EXPECT_NE(*std::min_element(firstMoved.begin(), firstMoved.end()),
              *std::max_element(firstMoved.begin(), firstMoved.end()))
        << "all pulses started together";
}

// One-shot and looping tweens with their delays: where the object is at given times.
TEST(Movers, ScaleToSettlesAndMoveToFroReturns)
{
    struct Case {
        const char* name;
        std::function<void(eng::GameObject&)> setUp;
        std::function<float(eng::GameObject&)> read;
        std::vector<std::pair<int, float>> checks; // frame, value
    };
    const Case cases[] = {
        {"scaleTo waits 0.4 s, then settles on MinScale",
         [](eng::GameObject& o) { o.add<game::scaleTo>().MinScale = 0.5f; },
         [](eng::GameObject& o) { return o.localScale().x; },
         {{20, 1.0f}, {200, 0.5f}, {400, 0.5f}}},
        {"MoveToFro reaches its offset after 1 s and is back after 2 s",
         [](eng::GameObject& o) {
             o.add<game::MoveToFro>().DistanceToCover = {2.0f, 0.0f};
         },
         [](eng::GameObject& o) { return o.position().x; },
         {{1, 0.0f}, {65, 2.0f}, {129, 0.0f}, {193, 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverWorld world;
        auto& object = world.made("Object", c.setUp);
        int done = 0;
        for (auto [frame, value] : c.checks) {
            world.frames(frame - done);
            done = frame;
            EXPECT_NEAR(c.read(object), value, 1e-4f) << "after frame " << frame;
        }
    }
}

// A touch shows the target when the component is enabled, hides it when disabled, and always hides
// the button.
TEST(Movers, SpriteButtonShowsItsTargetOnlyWhileEnabled)
{
    for (bool enabled : {true, false}) {
        MoverWorld world;
        game::SpriteButton* button = nullptr;
        eng::GameObject* target = nullptr;
        auto& object = world.made("Hint", [&](eng::GameObject& o) {
            button = &o.add<game::SpriteButton>();
            target = &world.engine.create("Panel");
            target->setActive(!enabled);
            button->shownObject = target;
        });
        button->setEnabled(enabled);
        button->onTouchDown();
        EXPECT_EQ(target->activeSelf(), enabled);
        EXPECT_FALSE(object.activeSelf());
    }
}
