/*
 * Drives engine frames to check how tweens act on game objects over time. A test creates an
 * object, starts motions through Tweens::of(engine) or by adding a PulseTween, advances with run()
 * and compares scale, position or sprite alpha. Time moves by the delta passed to Engine::frame,
 * so 8 frames of 0.125 s are one second. The TweenRef handles serve to stop a motion or to ask
 * whether it still runs.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// An exact binary fraction, so elapsed times add up without rounding.
constexpr float step = 0.125f;

GameObject& made(Engine& engine, const std::string& name)
{
    // The scope closes on return, before the caller runs a frame.
    Engine::BuildScope scope(engine);
    return engine.create(name);
}

void run(Engine& engine, int frames, float deltaTime = step)
{
    for (int i = 0; i < frames; ++i) {
        engine.frame(deltaTime);
    }
}

TEST(Tweens, PingPongScaleWaitsForItsDelayOnceAndStartsFromTheScaleAtThatMoment)
{
    Engine engine;
    GameObject& object = made(engine, "pulse");
    Tweens::of(engine).scaleTo(
        object, {2.0f, 3.0f},
        TweenOptions{.duration = 1.0f, .delay = 0.5f, .ease = EaseType::Linear, .loop = LoopType::PingPong});
    run(engine, 3);
    EXPECT_EQ(object.localScale(), glm::vec3(1.0f)) << "moved during the delay";
    // Changed before the delay is over: the motion must start from here.
    object.setLocalScale({1.5f, 1.5f, 7.0f});

    struct Expect {
        int frame;
        glm::vec3 scale;
    };
    // The 0.5 s delay ends with frame 4, so frame 22 is 18 * 0.125 = 2.25 s into the motion. Less
    // one there-and-back cycle of 2 s that leaves 0.25, and x is 1.5 + 0.25 * 0.5 = 1.625.
    const Expect expected[] = {
        {4, {1.5f, 1.5f, 7.0f}},     // delay over, t = 0
        {8, {1.75f, 2.25f, 7.0f}},   // half way out
        {12, {2.0f, 3.0f, 7.0f}},    // turned
        {16, {1.75f, 2.25f, 7.0f}},  // half way back
        {20, {1.5f, 1.5f, 7.0f}},    // back at the start
        {22, {1.625f, 1.875f, 7.0f}} // out again at once: the delay is not repeated
    };
    int frame = 3;
    for (const auto& [at, scale] : expected) {
        // Rows hold absolute frame numbers and must ascend, as only the difference to the previous
        // row is run.
        run(engine, at - frame);
        frame = at;
        EXPECT_FLOAT_EQ(object.localScale().x, scale.x) << "frame " << at;
        EXPECT_FLOAT_EQ(object.localScale().y, scale.y) << "frame " << at;
        EXPECT_EQ(object.localScale().z, 7.0f) << "z must be kept";
    }
}

TEST(Tweens, OfTwoFadesOnOneSpriteTheLaterSetsTheValue)
{
    Engine engine;
    GameObject& object = made(engine, "sprite");
    auto& sprite = object.add<SpriteRenderer>();
    auto& tweens = Tweens::of(engine);
    tweens.fadeTo(object, 0.0f, TweenOptions{.duration = 1.0f});
    TweenRef later = tweens.fadeTo(object, 0.5f, TweenOptions{.duration = 1.0f});
    run(engine, 8);
    EXPECT_EQ(sprite.color.a, 0.5f) << "both end in the same frame; the later one must write last";
    EXPECT_FALSE(later.running());

    // Stopping the later one hands the property back to the earlier one, and leaves its value.
    tweens.fadeTo(object, 1.0f, TweenOptions{.duration = 1.0f});
    TweenRef cut = tweens.fadeTo(object, 0.0f, TweenOptions{.duration = 1.0f});
    run(engine, 2);
    cut.stop();
    // Read after stop() and before the next frame, so any later change comes from the earlier
    // fade.
    float stoppedAt = sprite.color.a;
    run(engine, 1);
    EXPECT_GT(sprite.color.a, stoppedAt) << "the earlier fade towards 1 must take over";
    // This makes 11 frames for the pair, past the 8 that a one-second fade takes, so the earlier
    // one has reached its target.
    run(engine, 8);
    EXPECT_EQ(sprite.color.a, 1.0f);
}

TEST(Tweens, AFinishedTweenLeavesExactlyItsEndValue)
{
    struct Case {
        EaseType ease;
        float duration;
        float deltaTime;
    };
    for (auto [ease, duration, deltaTime] :
         {Case{EaseType::Linear, 0.3f, 1.0f / 60}, Case{EaseType::OutBack, 0.7f, 1.0f / 30},
          Case{EaseType::InOutElastic, 1.1f, 0.021f}, Case{EaseType::OutQuad, 0.0f, 1.0f / 60}}) {
        Engine engine;
        GameObject& object = made(engine, "mover");
        auto& sprite = object.add<SpriteRenderer>();
        object.setPosition({0.3f, -1.7f, 0.2f});
        // These values are not exact binary fractions, so start + (target - start) may round to a
        // neighbour of the target. The exact comparisons below hold only if the end value itself
        // is what remains.
        const glm::vec3 target{0.1f, 0.7f, -3.3f};
        int completions = 0;
        auto& tweens = Tweens::of(engine);
        TweenRef move = tweens.moveTo(
            object, target,
            TweenOptions{.duration = duration, .ease = ease, .onComplete = [&] { ++completions; }});
        tweens.scaleTo(object, {0.3f, 1.9f}, TweenOptions{.duration = duration, .ease = ease});
        tweens.fadeTo(object, 0.33f, TweenOptions{.duration = duration, .ease = ease});
        // The cast drops a partial frame and the three extra frames make up for it: 1.1 / 0.021
        // gives 52 + 3 = 55. They also show that onComplete does not fire again after the end.
        run(engine, static_cast<int>(duration / deltaTime) + 3, deltaTime);
        EXPECT_EQ(object.position(), target) << easeName(ease);
        EXPECT_EQ(object.localScale(), glm::vec3(0.3f, 1.9f, 1.0f)) << easeName(ease);
        EXPECT_EQ(sprite.color.a, 0.33f) << easeName(ease);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(move.running());
    }
}

TEST(Tweens, ATweenOnADestroyedTargetEndsSilently)
{
    Engine engine;
    GameObject& object = made(engine, "doomed");
    object.add<SpriteRenderer>();
    auto& tweens = Tweens::of(engine);
    TweenRef move = tweens.moveTo(object, {5.0f, 0.0f, 0.0f});
    TweenRef fade = tweens.fadeTo(object, 0.0f);
    run(engine, 2);
    engine.destroy(object);
    run(engine, 10);
    EXPECT_FALSE(move.running());
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(tweens.runningCount(), 0u);
    // Ending quietly is part of the rule: an error logged about the lost target fails the test.
    for (const auto& line : engine.log().lines()) {
        EXPECT_NE(line.channel, LogChannel::Error) << line.text;
    }
}

TEST(TweenComponent, PausedFreezesWhereItIsAndDisabledReturnsToTheRestPose)
{
    Engine engine;
    PulseTween* pulse = nullptr;
    GameObject* object = nullptr;
    {
        Engine::BuildScope scope(engine);
        object = &engine.create("heart");
        object->setLocalScale({2.0f, 2.0f, 1.0f});
        pulse = &object->add<PulseTween>();
        pulse->scale = {1.5f, 1.5f};
        pulse->ease = EaseType::Linear;
    }
    // The pulse's scale is a factor on the rest scale: 2.0 * 1.5 = 3.0 at the far end, so half way
    // is 2.5.
    run(engine, 4); // the clock starts with the first frame: t = 0.5
    EXPECT_FLOAT_EQ(object->localScale().x, 2.5f);

    pulse->paused = true;
    run(engine, 4);
    EXPECT_FLOAT_EQ(object->localScale().x, 2.5f) << "paused must freeze the motion";
    pulse->paused = false;
    run(engine, 2);
    EXPECT_FLOAT_EQ(object->localScale().x, 2.75f) << "resumed from where it froze, not from the clock";

    pulse->setEnabled(false);
    // Checked with no frame in between: disabling must restore the scale at once.
    EXPECT_EQ(object->localScale(), glm::vec3(2.0f, 2.0f, 1.0f)) << "disabled must put back the rest pose";
    run(engine, 4);
    EXPECT_EQ(object->localScale(), glm::vec3(2.0f, 2.0f, 1.0f)) << "disabled must stop the motion";

    // The rest pose is the one at the last enable.
    object->setLocalScale({3.0f, 3.0f, 1.0f});
    pulse->setEnabled(true);
    run(engine, 3);
    EXPECT_NE(object->localScale(), glm::vec3(3.0f, 3.0f, 1.0f));
    // Deactivating the whole object must restore the rest pose just as disabling the component
    // does, again without a frame.
    object->setActive(false);
    EXPECT_EQ(object->localScale(), glm::vec3(3.0f, 3.0f, 1.0f));
}

} // namespace
} // namespace eng
