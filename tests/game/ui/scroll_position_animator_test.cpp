/*
 * These tests run the components that move a ScrollRect's normalized position in timed steps. Each
 * one builds a scene whose view starts inactive, attaches a component, sets its fields, and only
 * then activates the view, because activation starts the glide with whatever the fields hold. Time
 * passes in frames, sixty to the second. Results are read back from the scroll rect, from the
 * scheduler's count of running routines and from the engine log.
 */
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"
#include "game/ui/scroll_position_animator.h"

#include <gtest/gtest.h>

using game::NormalizedPosition;
using State = NormalizedPosition::State;

namespace {

// A 400x600 view over a 1200x1800 list that scrolls both ways; `withContent` false leaves the view
// without a list, so a position set on it never changes what it reads.
struct ScrollView : uitest::UiFixture {
    eng::GameObject* view = nullptr;
    eng::ScrollRect* scroll = nullptr;

    explicit ScrollView(eng::MovementType movement, bool withContent = true)
    {
        eng::Engine::BuildScope scope(engine);
        auto& canvas = this->canvas("Canvas");
        view = &element("View", canvas, {0.0f, 0.0f}, {400.0f, 600.0f});
        scroll = &view->add<eng::ScrollRect>();
        scroll->horizontal = true;
        scroll->movementType = movement;
        scroll->inertia = false;
        if (withContent) {
            // The list is larger than the view by 800 units across and 1200 down, so both axes
            // have a range to scroll. A step of 0.01 is then 8 units across or 12 down.
            scroll->content =
                element("Content", *view, {0.0f, 0.0f}, {1200.0f, 1800.0f}).get<eng::RectTransform>();
        }
        view->setActive(false);
    }
    template <class T> T& attach() { return view->add<T>(); }
    float vertical() { return scroll->verticalNormalizedPosition(); }
    float horizontal() { return scroll->horizontalNormalizedPosition(); }
    // Adding 0.5 rounds to the nearest frame, so a product such as 13.9999 still gives 14 frames
    // and not 13.
    void advance(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Counts running routines in the whole engine, so it stands for the glide only while nothing
    // else in the scene runs one.
    bool gliding() { return engine.scheduler().runningCount() > 0; }
};

} // namespace

TEST(NormalizedPosition, GlidesFromOneEndByAHundredthEverySpeedSecondsUntilItReadsTheTargetExactly)
{
    struct Case {
        State state;
        bool vertical;
        float start;
        float step;
    };
    for (auto [state, vertical, start, step] :
         {Case{State::up, true, 0.0f, 0.01f}, Case{State::down, true, 1.0f, -0.01f},
          Case{State::left, false, 1.0f, -0.01f}, Case{State::right, false, 0.0f, 0.01f}}) {
        SCOPED_TRACE(static_cast<int>(state));
        ScrollView scene(eng::MovementType::Unrestricted);
        auto& glide = scene.attach<NormalizedPosition>();
        glide.MoveState = state;
        glide.Speed = 0.05f;
        // Halfway on both axes, which is neither end. The checks after activation can then tell
        // the axis that was moved to its start from the one that was left alone.
        scene.scroll->setNormalizedPosition({0.5f, 0.5f});
        scene.view->setActive(true);
        auto along = [&] { return vertical ? scene.vertical() : scene.horizontal(); };
        auto across = [&] { return vertical ? scene.horizontal() : scene.vertical(); };
        EXPECT_EQ(along(), start);
        EXPECT_EQ(glide.Target, 1.0f - start);
        EXPECT_EQ(across(), 0.5f) << "the other axis is left alone";

        // The delay of 0.2 s is 12 frames and one Speed of 0.05 s is 3, so the first step is due
        // at frame 15. This stops at frame 14.
        scene.advance(0.2 + 0.05 - 1.0 / 60.0);
        EXPECT_EQ(along(), start) << "nothing before the start delay and one Speed";
        // Frame 16 is one past the first step and short of the second, due at frame 18, so exactly
        // one step should show.
        scene.advance(2.0 / 60.0);
        EXPECT_NEAR(along(), start + step, 1e-6f);
        // Thirty more frames hold ten steps of three frames. With the first that makes eleven, so
        // `up` reads about 0.11 here.
        scene.advance(0.05 * 10);
        EXPECT_NEAR(along(), start + 11 * step, 1e-5f);
        EXPECT_TRUE(scene.gliding());

        // Only an exact reading of the target ends it; the test follows each step.
        float nearly = glide.Target - step * 0.5f;
        // Half a step short of the target, the next steps jump over it: `up` goes from 0.995 to
        // 1.005 and on to 1.015. The Unrestricted view lets the reading pass the end.
        vertical ? scene.scroll->setVerticalNormalizedPosition(nearly)
                 : scene.scroll->setHorizontalNormalizedPosition(nearly);
        scene.advance(0.1);
        EXPECT_TRUE(scene.gliding()) << "past the target is not the target";
        // One whole step short, the next step lands on the target itself: 0.99 to 1 for `up`, 0.01
        // to 0 for `down`.
        float lastStep = glide.Target - step;
        vertical ? scene.scroll->setVerticalNormalizedPosition(lastStep)
                 : scene.scroll->setHorizontalNormalizedPosition(lastStep);
        scene.advance(0.1);
        EXPECT_FALSE(scene.gliding());
        EXPECT_EQ(along(), glide.Target);
    }
}

TEST(NormalizedPosition, OnAClampedViewThatOvershootsTheEndItKeepsSteppingWithTheListAtItsEnd)
{
    ScrollView scene(eng::MovementType::Clamped);
    auto& glide = scene.attach<NormalizedPosition>();
    glide.MoveState = State::down;
    glide.Speed = 0.02f;
    scene.view->setActive(true);
    // 480 frames. Even at two frames a step that is far more than the hundred steps from top to
    // bottom, so the glide has long been at the end when it is checked.
    scene.advance(8.0);
    EXPECT_TRUE(scene.gliding());
    EXPECT_EQ(scene.vertical(), 0.0f) << "clamped back to its bottom after every step";
}

TEST(NormalizedPosition, AnUnknownStateIsReportedAndMovesNothing)
{
    ScrollView scene(eng::MovementType::Clamped);
    auto& glide = scene.attach<NormalizedPosition>();
    glide.MoveState = static_cast<State>(7);
    // Neither value is an end of its axis, so a jump to a start position or a single step would
    // show in the readings below.
    scene.scroll->setNormalizedPosition({0.3f, 0.6f});
    scene.view->setActive(true);
    scene.advance(2.0);
    EXPECT_TRUE(scene.engine.log().contains("INVAID INPUTER: ERROR OCCURED"));
    EXPECT_EQ(scene.horizontal(), 0.3f);
    EXPECT_EQ(scene.vertical(), 0.6f);
    EXPECT_FALSE(scene.gliding());
}

TEST(NormalizedPosition, AViewThatNeverReadsTheTargetKeepsItSteppingUntilDeactivated)
{
    ScrollView scene(eng::MovementType::Clamped, false);
    auto& glide = scene.attach<NormalizedPosition>();
    glide.MoveState = State::up;
    scene.view->setActive(true);
    // Far longer than a full glide at the first test's Speed, where a hundred steps of 0.05 s take
    // 5 s.
    scene.advance(30.0);
    EXPECT_TRUE(scene.gliding());
    scene.view->setActive(false);
    // The count is read one frame after the deactivation, so the test does not demand that the
    // routine be gone the moment setActive returns.
    scene.frame();
    EXPECT_FALSE(scene.gliding());
}

TEST(ScrollGlides, FixedGlidesRunToTheirFirstReadingPastTheEnd)
{
    struct Case {
        const char* member;
        bool vertical;
        float end;       // the glide's last reading lies just past this end
        double startsAt; // seconds before the first step
    };
    for (auto [member, vertical, end, startsAt] :
         {Case{"NormalizePosition", true, 1.0f, 0.4}, Case{"HorizontalNormalized", false, 0.0f, 0.2},
          Case{"HorizontalNormalizedRight", false, 1.0f, 0.1}}) {
        SCOPED_TRACE(member);
        ScrollView scene(eng::MovementType::Unrestricted);
        // Copied into a std::string so that == compares the text; on two const char pointers it
        // would compare addresses.
        std::string name = member;
        if (name == "NormalizePosition") {
            scene.attach<game::NormalizePosition>();
        } else if (name == "HorizontalNormalized") {
            scene.attach<game::HorizontalNormalized>();
        } else {
            scene.attach<game::HorizontalNormalizedRight>();
        }
        scene.view->setActive(true);
        auto along = [&] { return vertical ? scene.vertical() : scene.horizontal(); };
        scene.advance(startsAt - 1.0 / 60.0);
        EXPECT_EQ(scene.engine.log().count("Changing"), 0) << "nothing before its delay";
        scene.advance(startsAt);

        scene.advance(2.0);
        EXPECT_FALSE(scene.gliding());
        // The two ends are checked differently: a rising glide must read above 1, while a falling
        // one may also stop at exactly 0. Both must stay within one step of 0.02, which shows that
        // the glide stopped at its first reading past the end.
        if (end == 1.0f) {
            EXPECT_GT(along(), 1.0f);
            EXPECT_LE(along(), 1.0f + 0.02f + 1e-5f);
        } else {
            EXPECT_LE(along(), 0.0f);
            EXPECT_GT(along(), -0.02f - 1e-5f);
        }
        int steps = scene.engine.log().count("Changing");
        // Fifty steps of 0.02 cover the range and one more passes the end. The margin of one
        // allows for rounding and for a stop at exactly 0.
        EXPECT_NEAR(steps, 51, 1) << "one line per step, from one end to past the other";
        scene.advance(1.0);
        EXPECT_EQ(scene.engine.log().count("Changing"), steps) << "an ended glide does nothing more";
    }
}

TEST(ScrollGlides, AGlideOverAViewThatIgnoresThePositionLogsEveryStepAndRestartsOnEnable)
{
    ScrollView scene(eng::MovementType::Unrestricted, false);
    scene.attach<game::HorizontalNormalizedRight>();
    scene.view->setActive(true);
    // After the 0.1 s delay one second is left, about 60 frames. The 55 steps asked for are more
    // than the 51 or so after which a view that moves would have ended the glide.
    scene.advance(1.1);
    int steps = scene.engine.log().count("Changing");
    EXPECT_GE(steps, 55);
    EXPECT_TRUE(scene.gliding());

    scene.view->setActive(false);
    scene.view->setActive(true);
    // Cleared after the restart, so the counts below belong to the second run alone.
    scene.engine.log().clear();
    // Three frames, half of the 0.1 s delay; the next wait goes well past it.
    scene.advance(0.05);
    EXPECT_EQ(scene.engine.log().count("Changing"), 0) << "the start delay comes again";
    scene.advance(0.2);
    EXPECT_GT(scene.engine.log().count("Changing"), 0);
}

TEST(ScrollGlides, NormalizeHoldsTheListAtItsRightEnd)
{
    ScrollView scene(eng::MovementType::Clamped);
    scene.attach<game::normalize>();
    scene.view->setActive(true);
    scene.frame();
    EXPECT_EQ(scene.horizontal(), 1.0f);
    // Moving the list away by hand shows that the component sets the position again on later
    // frames, not just once at its start.
    scene.scroll->setHorizontalNormalizedPosition(0.2f);
    scene.frame();
    EXPECT_EQ(scene.horizontal(), 1.0f);
}
