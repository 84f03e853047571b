/*
 * Checks the easing curves, their name lookup and the loop arithmetic without creating an engine.
 * Curves are found by name through typeNamed and sampled with ease(), either against hand-worked
 * values or in sweeps for symmetry, continuity, range and direction. Several sweeps go over
 * allEases(), so a curve added to that list is covered there without edits, while the value tables
 * must be extended by hand. Loop behaviour mostly goes through expectProgress, which checks both
 * the progress and the finished flag that loopProgress reports.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace eng {
namespace {

constexpr double pi = std::numbers::pi;

EaseType typeNamed(const std::string& name)
{
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function returning
    // void. After an unknown name the caller goes on with Linear, so later mismatches under that
    // name may only follow from the failed lookup.
    const auto type = easeByName(name);
    EXPECT_TRUE(type.has_value()) << name;
    return type.value_or(EaseType::Linear);
}

// The ten curve families, each with an easeIn, easeOut and easeInOut.
const std::vector<std::string> families{"Quad", "Cubic", "Quart",   "Quint", "Sine",
                                        "Expo", "Circ",  "Elastic", "Back",  "Bounce"};

TEST(Ease, EveryCurveRunsFromExactlyZeroToExactlyOneThroughItsKnownMidpoint)
{
    // Midpoints worked out by hand from the curves' closed forms, not from the code under test.
    struct Case {
        const char* name;
        double atHalf;
    };
    const Case cases[] = {
        {"linear", 0.5},
        {"easeInQuad", 0.25},
        {"easeOutQuad", 0.75},
        {"easeInOutQuad", 0.5},
        {"easeInCubic", 0.125},
        {"easeOutCubic", 0.875},
        {"easeInOutCubic", 0.5},
        {"easeInQuart", 0.0625},
        {"easeOutQuart", 0.9375},
        {"easeInOutQuart", 0.5},
        {"easeInQuint", 0.03125},
        {"easeOutQuint", 0.96875},
        {"easeInOutQuint", 0.5},
        {"easeInSine", 1.0 - std::cos(pi / 4.0)},
        {"easeOutSine", std::sin(pi / 4.0)},
        {"easeInOutSine", 0.5},
        {"easeInExpo", std::pow(2.0, -5.0)},
        {"easeOutExpo", 1.0 - std::pow(2.0, -5.0)},
        {"easeInOutExpo", 0.5},
        {"easeInCirc", 1.0 - std::sqrt(0.75)},
        {"easeOutCirc", std::sqrt(0.75)},
        {"easeInOutCirc", 0.5},
        // -2^-5 * sin(-23pi/6) = -2^-5 * sin(pi/6)
        {"easeInElastic", -1.0 / 64.0},
        {"easeOutElastic", 1.0 + 1.0 / 64.0},
        {"easeInOutElastic", 0.5},
        // 0.25 * (2.70158 * 0.5 - 1.70158)
        {"easeInBack", -0.0876975},
        {"easeOutBack", 1.0876975},
        {"easeInOutBack", 0.5},
        // second arc: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
        {"easeInBounce", 1.0 - 0.765625},
        {"easeOutBounce", 0.765625},
        {"easeInOutBounce", 0.5},
    };
    // Linear plus ten families of three makes 31 rows. The check is fatal, so a curve added to
    // allEases() stops the test here first.
    ASSERT_EQ(std::size(cases), allEases().size()) << "every ease needs a row here";
    for (const auto& [name, atHalf] : cases) {
        const EaseType type = typeNamed(name);
        // The ends allow no tolerance: the form 1 - 2^(-10t) behind the easeOutExpo row gives
        // 0.99902 at t = 1, so a curve that merely evaluates it fails here although its midpoint
        // is right.
        EXPECT_EQ(ease(type, 0.0f), 0.0f) << name;
        EXPECT_EQ(ease(type, 1.0f), 1.0f) << name;
        EXPECT_NEAR(ease(type, 0.5f), atHalf, 1e-6) << name;
    }
}

TEST(Ease, InOutCurvesPassTheirKnownQuarterPoints)
{
    // At 0.5 every in-out curve is 0.5, so the quarter points are what tell the halves apart.
    struct Case {
        const char* name;
        double atQuarter;
    };
    // The first half of an in-out curve is the in curve at double speed and half height, so a row
    // is half the easeIn value at 0.5: for quad 0.25 / 2 = 0.125. Elastic and back differ, having
    // their own period and overshoot here.
    const Case cases[] = {
        {"easeInOutQuad", 0.125},
        {"easeInOutCubic", 0.0625},
        {"easeInOutQuart", 0.03125},
        {"easeInOutQuint", 0.015625},
        {"easeInOutSine", (1.0 - std::cos(pi / 4.0)) / 2.0},
        {"easeInOutExpo", std::pow(2.0, -6.0)},
        {"easeInOutCirc", (1.0 - std::sqrt(0.75)) / 2.0},
        // period 0.45: -2^-6 * sin(-49pi/18) = 2^-6 * sin(50 degrees)
        {"easeInOutElastic", std::sin(50.0 * pi / 180.0) / 64.0},
        // overshoot 1.70158 * 1.525 = 2.5949095: 0.25 * (3.5949095 * 0.5 - 2.5949095) / 2
        {"easeInOutBack", -0.09968184375},
        {"easeInOutBounce", (1.0 - 0.765625) / 2.0},
    };
    for (const auto& [name, atQuarter] : cases) {
        const EaseType type = typeNamed(name);
        EXPECT_NEAR(ease(type, 0.25f), atQuarter, 1e-6) << name;
        EXPECT_NEAR(ease(type, 0.75f), 1.0 - atQuarter, 1e-6) << name;
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric)
{
    for (const auto& family : families) {
        const EaseType in = typeNamed("easeIn" + family);
        const EaseType out = typeNamed("easeOut" + family);
        const EaseType inOut = typeNamed("easeInOut" + family);
        // For quad at t = 0.25 this compares 0.4375 with 1 - 0.75^2 = 0.4375. The subtractions
        // round in float, which the tolerance of 1e-5 has to absorb.
        for (int i = 1; i < 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            EXPECT_NEAR(ease(out, t), 1.0f - ease(in, 1.0f - t), 1e-5) << family << " at " << t;
            EXPECT_NEAR(ease(inOut, t), 1.0f - ease(inOut, 1.0f - t), 1e-5) << family << " at " << t;
        }
    }
}

TEST(Ease, CurvesHaveNoJumpsBetweenTheirPieces)
{
    // A step of 1e-4 moves the steep curves (slope below 20) by at most 0.002 and the circ curves,
    // whose ends are vertical, by at most sqrt(2e-4) = 0.014; a wrong constant in a piecewise curve
    // jumps by far more.
    for (EaseType type : allEases()) {
        float previous = ease(type, 0.0f);
        for (int i = 1; i <= 10000; ++i) {
            const float t = static_cast<float>(i) / 10000.0f;
            const float value = ease(type, t);
            // Fatal, so a broken curve reports its first jump only, and the curves after it are
            // not swept in that run.
            ASSERT_LT(std::abs(value - previous), 0.02f) << easeName(type) << " at " << t;
            previous = value;
        }
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRangeAndTheRestNeverTurnBack)
{
    for (EaseType type : allEases()) {
        const std::string name{easeName(type)};
        // The name's ending decides which rules apply, so a new family that overshoots or bounces
        // under another name must be added to these conditions. Bounce is held to the range only,
        // the plain curves to range and direction.
        const bool overshoots = name.ends_with("Back") || name.ends_with("Elastic");
        const bool bounces = name.ends_with("Bounce");
        float previous = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float value = ease(type, static_cast<float>(i) / 1000.0f);
            if (!overshoots) {
                EXPECT_GE(value, 0.0f) << name;
                EXPECT_LE(value, 1.0f) << name;
            }
            if (!overshoots && !bounces) {
                // Equal neighbours must pass: easeOutQuint at 0.999 is 1 - 1e-15, which as a float
                // is already 1.
                EXPECT_GE(value, previous) << name << " turned back at " << i;
            }
            previous = value;
        }
    }
}

TEST(Ease, BackEasesOvershootByTheKnownTenPercent)
{
    // For t^2((s+1)t - s) the minimum lies at t = 2s / (3(s+1)): -0.100004 at t = 0.4199 for
    // s = 1.70158, and half of -0.200303 at t = 0.2406 for the in-out overshoot 2.5949095.
    struct Case {
        const char* name;
        double lowest, highest;
    };
    const Case cases[] = {
        {"easeInBack", -0.100004, 1.0},
        {"easeOutBack", 0.0, 1.100004},
        {"easeInOutBack", -0.100151, 1.100151},
    };
    for (const auto& [name, lowest, highest] : cases) {
        const EaseType type = typeNamed(name);
        float low = 0.0f;
        float high = 0.0f;
        // Both extremes start from 0, the value at t = 0, so a curve that never dips reports 0 as
        // its lowest. The grid misses the true extreme by at most 5e-5 in t, and since the curve
        // is level there, the value is off by far less than 1e-5.
        for (int i = 0; i <= 10000; ++i) {
            const float value = ease(type, static_cast<float>(i) / 10000.0f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        EXPECT_NEAR(low, lowest, 1e-5) << name;
        EXPECT_NEAR(high, highest, 1e-5) << name;
    }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped)
{
    // Back and elastic would run far past their ends if the formulas saw such a t.
    for (const char* name : {"easeInBack", "easeOutElastic", "easeInOutBounce"}) {
        const EaseType type = typeNamed(name);
        EXPECT_EQ(ease(type, -0.5f), 0.0f) << name;
        EXPECT_EQ(ease(type, 1.5f), 1.0f) << name;
        // NaN fails both comparisons of an ordinary clamp and would pass into the formula; the
        // rule here is that it counts as the start.
        EXPECT_EQ(ease(type, std::numeric_limits<float>::quiet_NaN()), 0.0f) << name;
    }
}

TEST(EaseNames, EveryEaseRoundTripsThroughItsOwnName)
{
    std::set<std::string_view> seen;
    for (EaseType type : allEases()) {
        const std::string_view name = easeName(type);
        EXPECT_TRUE(seen.insert(name).second) << "two eases named " << name;
        // An empty optional never equals a value, so a name that is not found fails here too.
        EXPECT_EQ(easeByName(name), type) << name;
    }
    // The loop above can only judge curves that allEases() lists; names built from the families
    // reveal one that is absent from it.
    for (const auto& family : families) {
        for (const char* kind : {"easeIn", "easeOut", "easeInOut"}) {
            EXPECT_TRUE(seen.contains(kind + family)) << kind << family << " is missing";
        }
    }
    EXPECT_TRUE(seen.contains("linear"));
}

TEST(EaseNames, NearMissesAreRejected)
{
    for (std::string_view name :
         {"", "Linear", "easeinquad", "EaseInQuad", "easeInQuad ", "easeIn", "inQuad"}) {
        EXPECT_FALSE(easeByName(name).has_value()) << '"' << name << '"';
    }
    EXPECT_EQ(easeName(static_cast<EaseType>(999)), "");
}

TEST(LoopTypeNames, KnowsTheThreeLoopTypesByExactName)
{
    EXPECT_EQ(loopTypeByName("none"), LoopType::None);
    EXPECT_EQ(loopTypeByName("loop"), LoopType::Loop);
    EXPECT_EQ(loopTypeByName("pingPong"), LoopType::PingPong);
    for (std::string_view name : {"", "None", "pingpong", "PingPong", "yoyo"}) {
        EXPECT_FALSE(loopTypeByName(name).has_value()) << '"' << name << '"';
    }
}

struct LoopCase {
    float elapsed;
    float expected;
    bool finished;
};

void expectProgress(LoopType type, float duration, std::initializer_list<LoopCase> cases)
{
    for (const auto& [elapsed, expected, finished] : cases) {
        bool wasFinished = !finished; // the helper must set the flag either way
        EXPECT_NEAR(loopProgress(type, elapsed, duration, wasFinished), expected, 1e-6)
            << "at " << elapsed << " s of " << duration;
        EXPECT_EQ(wasFinished, finished) << "at " << elapsed << " s of " << duration;
    }
}

TEST(LoopProgress, NonePlaysOnceAndStopsOnExactlyOne)
{
    expectProgress(LoopType::None, 2.0f,
                   {{-0.5f, 0.0f, false},
                    {0.0f, 0.0f, false},
                    {0.5f, 0.25f, false},
                    {1.999f, 0.9995f, false},
                    {2.0f, 1.0f, true},
                    {7.3f, 1.0f, true}});
    bool finished = false;
    // The table above is compared within 1e-6, so the exact landing needs its own check.
    EXPECT_EQ(loopProgress(LoopType::None, 2.0f, 2.0f, finished), 1.0f) << "must land on 1 exactly";
}

TEST(LoopProgress, LoopRestartsAtEachCycleAndNeverFinishes)
{
    // The boundary belongs to the new cycle: 2.0 s gives 0, not 1, and 7.0 s is 3.5 cycles, hence
    // 0.5.
    expectProgress(LoopType::Loop, 2.0f,
                   {{0.0f, 0.0f, false},
                    {0.5f, 0.25f, false},
                    {1.9f, 0.95f, false},
                    {2.0f, 0.0f, false},
                    {2.5f, 0.25f, false},
                    {7.0f, 0.5f, false}});
    // After many cycles the fraction is still exact: 10000 cycles of 0.5 s plus 0.125 s.
    expectProgress(LoopType::Loop, 0.5f, {{5000.125f, 0.25f, false}});
}

TEST(LoopProgress, PingPongRunsForwardThenBackWithoutJumping)
{
    // A full cycle is there and back, twice the duration: 6.5 s less one cycle of 4 s leaves 2.5
    // s, which is 0.5 s into the way back, so 1 - 0.25 = 0.75.
    expectProgress(LoopType::PingPong, 2.0f,
                   {{0.0f, 0.0f, false},
                    {0.5f, 0.25f, false},
                    {2.0f, 1.0f, false},
                    {2.5f, 0.75f, false},
                    {3.5f, 0.25f, false},
                    {4.0f, 0.0f, false},
                    {4.5f, 0.25f, false},
                    {6.5f, 0.75f, false}});
    bool finished = false;
    float previous = 0.0f;
    // 600 frames at 60 per second are 10 s, or two and a half cycles, so the sweep passes turns at
    // both ends. One frame moves progress by (1/60) / 2 = 1/120.
    for (int frame = 1; frame <= 600; ++frame) {
        const float t = loopProgress(LoopType::PingPong, static_cast<float>(frame) / 60.0f, 2.0f, finished);
        ASSERT_LE(std::abs(t - previous), 1.0f / 120.0f + 1e-5f) << "jumped at frame " << frame;
        previous = t;
    }
}

TEST(LoopProgress, ZeroDurationJumpsToTheEnd)
{
    // With no length to divide by, progress is 1 from the first moment, for a negative duration
    // too. The looping types still report unfinished, so a caller cannot wait for the flag to end
    // them.
    for (float duration : {0.0f, -1.0f}) {
        expectProgress(LoopType::None, duration, {{0.0f, 1.0f, true}, {3.0f, 1.0f, true}});
        expectProgress(LoopType::Loop, duration, {{0.0f, 1.0f, false}, {3.0f, 1.0f, false}});
        expectProgress(LoopType::PingPong, duration, {{0.0f, 1.0f, false}, {3.0f, 1.0f, false}});
    }
}

} // namespace
} // namespace eng
