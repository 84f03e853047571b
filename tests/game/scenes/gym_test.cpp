/*
 * Drives the gym scene with simulated finger movement and checks tracing, set changes, the finish,
 * timed clean-up and the waypoint mover. InGym loads the scene with chosen figures and turns world
 * points into pointer events, each followed by one frame so the scene can react. A trace fills the
 * line of the current waypoint, one more moving frame advances, and reaching the last waypoint
 * closes the set. The next figure is ready only after the dance ends. Several helpers index by the
 * scene's current set, so they need that set to exist.
 */
#include "content/scenes/gym_builder.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween_component.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "game/scenes/gym_scene.h"
#include "game/scenes/trail.h"
#include "game/scenes/way_point_system.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>

using content::ExerciseFigure;
using game::GameManager;
using game::GymScene;
using game::Trail;

namespace {

// Counts exact name matches among root objects only. The firework tests use it to see how many
// copies are alive.
int rootsNamed(eng::Engine& engine, const std::string& name)
{
    auto roots = engine.roots();
    return static_cast<int>(
        std::count_if(roots.begin(), roots.end(), [&](auto* r) { return r->name() == name; }));
}

// The gym, entered straight at level 9 with the given figures.
struct InGym : GameFixture {
    explicit InGym(std::vector<ExerciseFigure> figures = content::gymFigures(), int counter = 0)
    {
        start();
        // start() has already run, so the counter goes into the stored setting here and into the
        // manager's LevelSequence below; the two must agree before the scene loads.
        settings().setInt("LevelUnlocks", counter);
        // The lambda keeps its own copy of the figures, so moving the parameter into figures_
        // afterwards does not empty the list the scene is built from.
        engine().scenes().add(9, "Gym", [figures](eng::Engine& e) { content::buildGym(e, figures); });
        GameManager::instance->Level = 9;
        GameManager::instance->LevelSequence = counter;
        engine().scenes().load(9);
        frames(1);
        figures_ = std::move(figures);
    }

    GymScene& gym() { return GymScene::instance.require(); }
    eng::GameObject& pen() { return Trail::instance->gameObject(); }
    eng::Input& input() { return eng::Input::of(engine()); }
    glm::vec2 screen(glm::vec2 world) { return eng::Camera::main(engine())->worldToScreen({world, 0.0f}); }
    // Reads the test's own copy of the figures through the scene's current set. The set number
    // rises before the next figure's points are ready, so during a dance this already refers to
    // the next figure, and after the last set there is no valid entry.
    glm::vec2 point(int i)
    {
        return figures_[static_cast<std::size_t>(gym().set)].points[static_cast<std::size_t>(i)];
    }
    // The z of the line's second point serves as its progress: 0 before any tracing and 1 when the
    // segment is full.
    float lineEnd(int waypoint)
    {
        auto& line = *gym()
                          .Sets[static_cast<std::size_t>(gym().set)]
                          ->child(waypoint)
                          .child(0)
                          .get<eng::LineRenderer>();
        return line.points[1].z;
    }
    bool pulsing(int marker)
    {
        auto& markers = *gym().AttachPoints[static_cast<std::size_t>(gym().set)];
        return markers.child(marker).get<eng::TweenComponent>()->enabled();
    }
    void down(glm::vec2 world)
    {
        // The position is remembered after each press or move so that up() releases the finger
        // where it last was.
        input().pointerDown(screen(world));
        frames(1);
        finger_ = world;
    }
    void move(glm::vec2 world)
    {
        input().pointerMove(screen(world));
        frames(1);
        finger_ = world;
    }
    void up()
    {
        input().pointerUp(screen(finger_));
        frames(1);
    }
    // Moves the finger along the current segment, one small step a frame, until the pen has advanced
    // to the next waypoint. Returns the moving frames that grew the line.
    int traceSegment()
    {
        // The start index is kept in a local because startPoint can change in the frame that
        // reaches the next waypoint, while the growth check must keep reading the same line.
        int from = gym().startPoint;
        glm::vec2 a = point(from);
        glm::vec2 b = point(from + 1);
        int growing = 0;
        int reached = engine().log().count("Value Changed");
        // A new "Value Changed" log line is the signal that a waypoint was reached. The cap of 400
        // frames ends the loop if that never happens.
        for (int frame = 1; frame <= 400 && engine().log().count("Value Changed") == reached; ++frame) {
            float before = lineEnd(from);
            // The finger reaches the far end at frame 50 and then stays at t = 1. From (-1.5, 3)
            // to (1.5, 3), frame 25 gives t = 0.5 and x = 0, with y at 2.98 because odd frames are
            // offset by -0.02.
            float t = std::min(1.0f, static_cast<float>(frame) / 50.0f);
            // Keep the finger moving: a little sideways wobble once it has reached the end.
            glm::vec2 wobble{0.0f, (frame % 2 == 0 ? 0.02f : -0.02f)};
            move(a + (b - a) * t + wobble);
            growing += lineEnd(from) > before ? 1 : 0;
        }
        return growing;
    }
    void traceFigure()
    {
        down(point(0));
        // Taken before tracing, because AllPoints is emptied once the set has closed. A figure of
        // five waypoints has four segments, and a figure of one has none, so the loop is skipped.
        int last = static_cast<int>(gym().AllPoints.size()) - 1;
        for (int i = 0; i < last; ++i) {
            traceSegment();
        }
        // The frame that reaches the last waypoint closes the set.
        up();
    }
    // Waits for the closing set's dance to end and the next figure to be set up.
    void waitForSet(int next)
    {
        // Both conditions are needed: the set number changes first and the points arrive later.
        // After 480 frames the wait gives up without failing, so callers must check the result
        // themselves.
        for (int frame = 0; frame < 60 * 8 && (gym().set != next || gym().AllPoints.empty()); ++frame) {
            frames(1);
        }
    }

    std::vector<ExerciseFigure> figures_;
    glm::vec2 finger_{0.0f};
};

bool isNumber(const std::string& text)
{
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "0.03" counts, "0.03 s" does not, and an empty string
    // fails with an error code.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

int numberLines(eng::Engine& engine)
{
    const auto& lines = engine.log().lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return isNumber(l.text); }));
}

} // namespace

TEST(Trail, TheLineGrowsAndThePenFollowsOnlyOverTheCurrentWaypoint)
{
    InGym game;
    ASSERT_EQ(game.gym().set, 0);
    ASSERT_EQ(game.gym().AllPoints.size(), 2u);
    game.down(game.point(0));
    glm::vec2 start = game.point(0);
    EXPECT_EQ(game.pen().position(), glm::vec3(start, 0.0f));

    // Far below the figure: nothing is hit, so nothing grows and the pen stays.
    for (glm::vec2 outside : {glm::vec2{0.0f, -2.0f}, glm::vec2{0.5f, -2.5f}, glm::vec2{-1.9f, 3.6f}}) {
        game.move(outside);
        EXPECT_EQ(game.lineEnd(0), 0.0f) << "grew while the finger was outside";
        EXPECT_EQ(game.pen().position(), glm::vec3(start, 0.0f)) << "the pen jumped to the finger";
    }

    // Other code may log bare numbers too, so only the difference from this count is checked.
    int numbers = numberLines(game.engine());
    glm::vec2 over = start + glm::vec2{0.6f, 0.1f};
    game.move(over);
    float grown = game.lineEnd(0);
    // One moving frame adds between 0.01 and 0.05 to the line; the 1e-6 allows for float rounding.
    EXPECT_GE(grown, 0.01f - 1e-6f);
    EXPECT_LE(grown, 0.05f + 1e-6f);
    EXPECT_NEAR(game.pen().position().x, over.x, 1e-4f);
    EXPECT_NEAR(game.pen().position().y, over.y, 1e-4f);
    EXPECT_EQ(numberLines(game.engine()), numbers + 1) << "each moving frame over a collider writes its step";
}

TEST(Trail, EverySegmentTakes20To100FramesAndAdvancesOnTheFrameAfterItIsFull)
{
    InGym game;
    for (int set = 0; set < 4; ++set) {
        SCOPED_TRACE("figure " + std::to_string(set));
        game.down(game.point(0));
        int last = static_cast<int>(game.gym().AllPoints.size()) - 1;
        for (int i = 0; i < last; ++i) {
            // Grow the line to its end and check that the pen waits for one more moving frame.
            glm::vec2 a = game.point(i);
            glm::vec2 b = game.point(i + 1);
            int growing = 0;
            int frame = 0;
            // The finger arrives at frame 40, but growth depends on moving frames and not on
            // distance, so the small offset keeps it moving until the line is full. The cap of 200
            // is twice the permitted maximum, which lets a stalled line fail the check below.
            while (game.lineEnd(i) < 1.0f && frame < 200) {
                ++frame;
                game.move(a + (b - a) * std::min(1.0f, static_cast<float>(frame) / 40.0f) +
                          glm::vec2{0.0f, frame % 2 == 0 ? 0.01f : -0.01f});
                ++growing;
            }
            // These limits follow from the step size: 1 / 0.05 is 20 frames at the fastest and 1 /
            // 0.01 is 100 at the slowest.
            EXPECT_GE(growing, 20);
            EXPECT_LE(growing, 100);
            EXPECT_EQ(game.gym().startPoint, i) << "advanced in the frame the line became full";
            int changed = game.engine().log().count("Value Changed");
            // The loop left the finger slightly off this point, so going exactly to it still
            // counts as movement.
            game.move(b);
            EXPECT_EQ(game.engine().log().count("Value Changed"), changed + 1);
            // Reaching the last waypoint closes the set instead of starting another segment, so
            // there is no new start index to compare.
            if (i + 1 < last) {
                EXPECT_EQ(game.gym().startPoint, i + 1);
                EXPECT_EQ(game.pen().position(), glm::vec3(b, 0.0f))
                    << "the pen snaps to the waypoint reached";
            }
        }
        game.up();
        EXPECT_FALSE(game.gym().Sets[static_cast<std::size_t>(set)]->activeInHierarchy())
            << "the set did not close";
        game.waitForSet(set + 1);
    }
}

TEST(Trail, TheNextMarkerPulsesWhileTracedTowardAndStopsWhenReached)
{
    InGym game({{"Corner", {{-1.5f, 3.0f}, {1.5f, 3.0f}, {1.5f, 1.0f}}}});
    game.down(game.point(0));
    // A press alone does not start the pulse; it takes a moving frame over the figure.
    EXPECT_FALSE(game.pulsing(1));
    game.move(game.point(0) + glm::vec2{0.3f, 0.0f});
    EXPECT_TRUE(game.pulsing(1));
    EXPECT_FALSE(game.pulsing(0));
    EXPECT_FALSE(game.pulsing(2));
    game.traceSegment();
    EXPECT_FALSE(game.pulsing(1)) << "still pulsing after it was reached";
    // The third waypoint lies straight below the second, so a move from y = 3.0 to 2.8 starts the
    // next segment.
    game.move(game.point(1) + glm::vec2{0.0f, -0.2f});
    EXPECT_TRUE(game.pulsing(2));
}

TEST(Gym, FourFiguresTracedCelebrateAndReturnToTheMapRaisingTheCounterBelowNine)
{
    struct Case {
        int counter, expected;
    };
    // The cases cover a plain increase, the step up to the limit, and a counter already at nine
    // that must stay there.
    for (auto [counter, expected] : {Case{5, 6}, Case{8, 9}, Case{9, 9}}) {
        SCOPED_TRACE("counter " + std::to_string(counter));
        InGym game(content::gymFigures(), counter);
        auto* animator = GameManager::instance->Controller->gameObject().get<eng::Animator>();
        for (int set = 0; set < 4; ++set) {
            game.traceFigure();
            game.advance(2.1f);
            EXPECT_EQ(game.gym().set, set + 1);
            EXPECT_EQ(animator->currentState(), GymScene::danceOf(set));
            // No figure follows the fourth set, so waiting for one would only run into the time
            // limit.
            if (set < 3) {
                game.waitForSet(set + 1);
            }
        }
        // The last dance ends, then the finish.
        for (int frame = 0; frame < 60 * 4 && !game.object("FinalFireWorks").activeInHierarchy(); ++frame) {
            game.frames(1);
        }
        EXPECT_TRUE(GameManager::instance->LevelCompleted->gameObject().activeInHierarchy());
        EXPECT_TRUE(game.object("FinalFireWorks").activeInHierarchy());
        game.advance(4.9f);
        EXPECT_EQ(game.activeScene(), 9) << "left before the 5 s were over";
        game.advance(0.2f);
        EXPECT_EQ(game.activeScene(), 2);
        EXPECT_EQ(GameManager::instance->LevelSequence, expected);
        // The fallback of -1 matches no expected value, so a counter that was never stored fails
        // here.
        EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), expected);
    }
}

TEST(Gym, OnlyTheEndOfTheSetsDanceBringsTheNextSet)
{
    InGym game;
    auto& animator = *GameManager::instance->Controller->gameObject().get<eng::Animator>();
    // Her entrance clip ends 0.8 s after the load, and a pose clip can end mid-figure.
    game.advance(1.0f);
    // Plays a clip that is not the set's dance and lets time pass, to show that the end of an
    // unrelated clip leaves the current set alone.
    animator.Play("DressAnimation");
    game.advance(1.5f);
    EXPECT_EQ(game.gym().set, 0);
    EXPECT_EQ(game.gym().AllPoints.size(), 2u) << "the set was set up again";
    EXPECT_TRUE(game.object("Exercises/Line").activeInHierarchy());

    game.traceFigure();
    game.advance(1.0f);
    // The set number has moved on while the points are still empty; this gap lasts until the dance
    // ends.
    ASSERT_EQ(game.gym().set, 1);
    EXPECT_TRUE(game.gym().AllPoints.empty());
    game.advance(2.0f);
    EXPECT_TRUE(game.gym().AllPoints.empty()) << "the next set came before the dance ended";
    game.waitForSet(1);
    EXPECT_EQ(game.gym().set, 1);
    EXPECT_EQ(game.gym().AllPoints.size(), 5u);
    EXPECT_TRUE(game.object("Exercises/Zigzag").activeInHierarchy());
    EXPECT_FALSE(game.object("Exercises/Line").activeInHierarchy());
}

TEST(Gym, AFigureOfOneWaypointClosesOnceOnTheFirstMovingTouchThatHits)
{
    InGym game({{"Dot", {{0.0f, 2.0f}}}, {"Line", {{-1.5f, 2.0f}, {1.5f, 2.0f}}}});
    game.down({0.0f, 2.0f});
    // A shift of 0.05 is enough to count as movement while staying on the dot. With no segment to
    // fill, that single hit finishes the figure.
    game.move({0.05f, 2.0f});
    EXPECT_EQ(rootsNamed(game.engine(), "FireWork"), 3) << "the first moving frame closes the set";
    // Every pass moves the finger between 0.1 and -0.1 across the same dot, so a set that could
    // close again would add more firework copies.
    for (int i = 0; i < 30; ++i) {
        game.move({i % 2 == 0 ? 0.1f : -0.1f, 2.0f});
    }
    EXPECT_EQ(rootsNamed(game.engine(), "FireWork"), 3) << "the set was closed more than once";
    game.up();
    game.advance(1.0f);
    EXPECT_EQ(game.gym().set, 1);
    EXPECT_FALSE(game.engine().log().contains("invalid Input"));
    game.waitForSet(1);
    EXPECT_EQ(game.gym().AllPoints.size(), 2u);
}

TEST(Gym, WithNoSetsTheFirstFrameFinishesAndAFurtherChangeSetReadsNothingPastTheEnd)
{
    // The constructor already runs one frame after loading, so the finish is visible before the
    // test does anything. point(), lineEnd() and pulsing() cannot be used here, as set 0 has no
    // entry.
    InGym game(std::vector<ExerciseFigure>{});
    EXPECT_TRUE(GameManager::instance->LevelCompleted->gameObject().activeInHierarchy());
    EXPECT_TRUE(game.object("FinalFireWorks").activeInHierarchy());
    game.gym().ChangeSet();
    game.advance(4.8f);
    EXPECT_EQ(game.activeScene(), 9);
    game.advance(0.4f);
    EXPECT_EQ(game.activeScene(), 2);
    for (const auto& line : game.engine().log().lines()) {
        // The map's promo card finds no descriptor server in tests; that is its own error, not the gym's.
        if (line.text.rfind("NativeAds: ", 0) == 0) {
            continue;
        }
        EXPECT_NE(line.channel, eng::LogChannel::Error) << line.text;
    }
}

TEST(Gym, BackReturnsToTheMapAfterOnePointEightSeconds)
{
    InGym game;
    game.advance(3.0f);
    game.gym().Back->click();
    // The two advances bracket the delay: still in the gym at 1.7 s and back on the map at 1.9 s.
    game.advance(1.7f);
    EXPECT_EQ(game.activeScene(), 9);
    game.advance(0.2f);
    EXPECT_EQ(game.activeScene(), 2);
}

TEST(Gym, FireworkCopiesGoFiveAndAHalfSecondsAfterTheirFirstFrame)
{
    InGym game;
    game.down(game.point(0));
    // The first figure has two waypoints, so this one segment completes it. The finger then rests,
    // so no later trace adds copies while the 5.4 s and 5.6 s checks are made.
    game.traceSegment();
    ASSERT_EQ(rootsNamed(game.engine(), "FireWork"), 3);
    game.advance(5.4f);
    EXPECT_EQ(rootsNamed(game.engine(), "FireWork"), 3);
    game.advance(0.2f);
    EXPECT_EQ(rootsNamed(game.engine(), "FireWork"), 0);
}

TEST(WayPointSystem, StepsAtMostOneUnitInTheFlatPlaneAndEndsAtTheTarget)
{
    struct Case {
        glm::vec3 from;
        glm::vec3 target;
        int framesToArrive;
    };
    for (auto [from, target, framesToArrive] :
         {Case{{1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 0}, Case{{-3.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 4},
          Case{{0.0f, 0.0f, 2.0f}, {0.3f, 0.4f, 0.0f}, 1}}) {
        InGym game;
        auto& mover = game.engine().create("Mover").add<game::WayPointSystem>();
        auto& moved = game.engine().create("Moved");
        moved.setPosition(from);
        for (int i = 0; i < 5; ++i) {
            auto& point = game.engine().create("Point");
            // Only the fifth point holds the target. The others sit at (9, 9, 9), so heading for
            // one of them would miss the expected end position.
            point.setPosition(i == 4 ? target : glm::vec3(9.0f));
            mover.WayPoints.emplace_back(&point);
        }
        mover.Movement = &moved;
        // This frame runs before the first position is recorded, so the step limit is checked from
        // the following frame on.
        game.frames(1);
        glm::vec3 last = moved.position();
        // Two spare frames after the expected arrival show that the object rests on the target and
        // does not overshoot.
        for (int frame = 0; frame < framesToArrive + 2; ++frame) {
            game.frames(1);
            EXPECT_LE(glm::distance(glm::vec2(moved.position()), glm::vec2(last)), 1.0f + 1e-5f);
            EXPECT_EQ(moved.position().z, 0.0f);
            last = moved.position();
        }
        EXPECT_EQ(moved.position(), target);
        // Once there the sequence has ended: it no longer pulls the object back.
        moved.setPosition({5.0f, 5.0f, 0.0f});
        game.frames(3);
        EXPECT_EQ(moved.position(), glm::vec3(5.0f, 5.0f, 0.0f));
    }
}
