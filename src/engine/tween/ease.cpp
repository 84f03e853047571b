/*
 * Turns elapsed time into cycle progress and progress into eased progress, keeping no state
 * between calls. loopProgress() comes first: it folds the time into one cycle and reports whether
 * a run that does not loop is over. ease() then settles the ends itself and hands only values
 * strictly between 0 and 1 to curve(), which picks a formula by type. In-out types join a
 * half-size in curve to a half-size out curve at t = 0.5. One name table serves lookup in both
 * directions and also yields the list of eases.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

namespace {

// Computed in double so the curves with large sine arguments (elastic) stay well inside float precision.
constexpr double pi = std::numbers::pi;
constexpr double backOvershoot = 1.70158;                    // about 10% past the ends
constexpr double backOvershootInOut = backOvershoot * 1.525; // halves at half scale: again about 10%
constexpr double elasticPeriod = 0.3;
// Each half of an in-out curve runs at double speed, so a period of 0.45 spans 0.225 of the whole
// tween; the plain 0.3 would span only 0.15.
constexpr double elasticPeriodInOut = 0.3 * 1.5;

// A new ease needs a row here and a larger count. Too many rows fail to compile, but a count that
// is too large leaves a blank row, which reads as Linear with an empty name. Keep the rows in enum
// order, because allEases() hands them out in this order.
constexpr std::array<std::pair<EaseType, std::string_view>, 31> easeNames{{
    {EaseType::Linear, "linear"},
    {EaseType::InQuad, "easeInQuad"},
    {EaseType::OutQuad, "easeOutQuad"},
    {EaseType::InOutQuad, "easeInOutQuad"},
    {EaseType::InCubic, "easeInCubic"},
    {EaseType::OutCubic, "easeOutCubic"},
    {EaseType::InOutCubic, "easeInOutCubic"},
    {EaseType::InQuart, "easeInQuart"},
    {EaseType::OutQuart, "easeOutQuart"},
    {EaseType::InOutQuart, "easeInOutQuart"},
    {EaseType::InQuint, "easeInQuint"},
    {EaseType::OutQuint, "easeOutQuint"},
    {EaseType::InOutQuint, "easeInOutQuint"},
    {EaseType::InSine, "easeInSine"},
    {EaseType::OutSine, "easeOutSine"},
    {EaseType::InOutSine, "easeInOutSine"},
    {EaseType::InExpo, "easeInExpo"},
    {EaseType::OutExpo, "easeOutExpo"},
    {EaseType::InOutExpo, "easeInOutExpo"},
    {EaseType::InCirc, "easeInCirc"},
    {EaseType::OutCirc, "easeOutCirc"},
    {EaseType::InOutCirc, "easeInOutCirc"},
    {EaseType::InElastic, "easeInElastic"},
    {EaseType::OutElastic, "easeOutElastic"},
    {EaseType::InOutElastic, "easeInOutElastic"},
    {EaseType::InBack, "easeInBack"},
    {EaseType::OutBack, "easeOutBack"},
    {EaseType::InOutBack, "easeInOutBack"},
    {EaseType::InBounce, "easeInBounce"},
    {EaseType::OutBounce, "easeOutBounce"},
    {EaseType::InOutBounce, "easeInOutBounce"},
}};

// Built at compile time from the name table, which gives allEases() static storage for its span to
// point into.
constexpr std::array<EaseType, easeNames.size()> easeList = [] {
    std::array<EaseType, easeNames.size()> list{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = easeNames[i].first;
    }
    return list;
}();

double inPower(double t, int n)
{
    return std::pow(t, n);
}
// The in curve turned half a turn: 1 - in(1 - t). With n = 2, t = 0.25 gives 1 - 0.5625 = 0.4375.
double outPower(double t, int n)
{
    return 1.0 - std::pow(1.0 - t, n);
}
// The factor 2^(n - 1) makes the first half reach exactly 0.5 at t = 0.5, where the second half
// starts. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double inOutPower(double t, int n)
{
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1.0 - std::pow(2.0 - 2.0 * t, n) / 2.0;
}

// With amplitude 1 the phase shift is a quarter period, which puts the curve through 1 at t = 1.
double inElastic(double t, double period)
{
    return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - period / 4.0) * 2.0 * pi / period);
}
// At t = 0 the sine's argument is minus a quarter turn, so the result is -1 + 1 = 0; after that
// the swing around 1 halves with every tenth of t.
double outElastic(double t, double period)
{
    return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * 2.0 * pi / period) + 1.0;
}

// Negative until t = s / (s + 1), which is about 0.63 for s = 1.70158: that is the pull back
// before the move. A larger s pulls back further.
double inBack(double t, double s)
{
    return t * t * ((s + 1.0) * t - s);
}
double outBack(double t, double s)
{
    const double u = t - 1.0;
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

// Four parabolic arcs, each landing on 1 and bouncing a quarter as high as the one before.
double outBounce(double t)
{
    // k is d squared, so the first arc reaches 1 exactly at t = 1 / d. Each later arc shifts t to
    // its own lowest point and adds that point's height. The second is centred on 1.5 / d: at its
    // edges k * (0.5 / d)^2 = 0.25, and 0.25 + 0.75 = 1, so neighbouring arcs meet without a jump.
    // Changing one constant alone breaks those joins.
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return k * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// Needs t within [0, 1]: beyond it the circ formulas take the root of a negative number and give
// NaN. ease() clamps before calling.
double curve(EaseType type, double t)
{
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::InQuad:
        return inPower(t, 2);
    case EaseType::OutQuad:
        return outPower(t, 2);
    case EaseType::InOutQuad:
        return inOutPower(t, 2);
    case EaseType::InCubic:
        return inPower(t, 3);
    case EaseType::OutCubic:
        return outPower(t, 3);
    case EaseType::InOutCubic:
        return inOutPower(t, 3);
    case EaseType::InQuart:
        return inPower(t, 4);
    case EaseType::OutQuart:
        return outPower(t, 4);
    case EaseType::InOutQuart:
        return inOutPower(t, 4);
    case EaseType::InQuint:
        return inPower(t, 5);
    case EaseType::OutQuint:
        return outPower(t, 5);
    case EaseType::InOutQuint:
        return inOutPower(t, 5);
    case EaseType::InSine:
        return 1.0 - std::cos(t * pi / 2.0);
    case EaseType::OutSine:
        return std::sin(t * pi / 2.0);
    case EaseType::InOutSine:
        return (1.0 - std::cos(t * pi)) / 2.0;
    case EaseType::InExpo:
        return std::pow(2.0, 10.0 * t - 10.0);
    case EaseType::OutExpo:
        return 1.0 - std::pow(2.0, -10.0 * t);
    case EaseType::InOutExpo:
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : 1.0 - std::pow(2.0, 10.0 - 20.0 * t) / 2.0;
    case EaseType::InCirc:
        return 1.0 - std::sqrt(1.0 - t * t);
    case EaseType::OutCirc:
        return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case EaseType::InOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (1.0 + std::sqrt(1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t))) / 2.0;
    case EaseType::InElastic:
        return inElastic(t, elasticPeriod);
    case EaseType::OutElastic:
        return outElastic(t, elasticPeriod);
    case EaseType::InOutElastic:
        // Each half stretches its part of t to a full 0 to 1 run and halves the result: t = 0.25
        // reads the in curve at 0.5, and t = 0.75 reads the out curve at 0.5 and adds 0.5.
        return t < 0.5 ? inElastic(2.0 * t, elasticPeriodInOut) / 2.0
                       : outElastic(2.0 * t - 1.0, elasticPeriodInOut) / 2.0 + 0.5;
    case EaseType::InBack:
        return inBack(t, backOvershoot);
    case EaseType::OutBack:
        return outBack(t, backOvershoot);
    case EaseType::InOutBack:
        return t < 0.5 ? inBack(2.0 * t, backOvershootInOut) / 2.0
                       : outBack(2.0 * t - 1.0, backOvershootInOut) / 2.0 + 0.5;
    case EaseType::InBounce:
        // Bounces at the start instead of the end by running the out curve backwards and upside
        // down.
        return 1.0 - outBounce(1.0 - t);
    case EaseType::OutBounce:
        return outBounce(t);
    case EaseType::InOutBounce:
        return t < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + outBounce(2.0 * t - 1.0)) / 2.0;
    }
    return t; // a value outside the enum, e.g. from damaged data, eases linearly
}

} // namespace

float ease(EaseType type, float t)
{
    // The ends are fixed here so that no curve's rounding (or expo's 2^-10 floor) shows at the ends.
    if (!(t > 0.0f)) {
        // The test is negated so that NaN, which fails every ordering comparison, also ends here
        // rather than passing through a curve into the animated value.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return static_cast<float>(curve(type, t));
}

std::optional<EaseType> easeByName(std::string_view name)
{
    for (const auto& [type, typeName] : easeNames) {
        if (typeName == name) {
            return type;
        }
    }
    return std::nullopt;
}

std::string_view easeName(EaseType type)
{
    for (const auto& [candidate, name] : easeNames) {
        if (candidate == type) {
            return name;
        }
    }
    return {};
}

std::span<const EaseType> allEases()
{
    return easeList;
}

std::optional<LoopType> loopTypeByName(std::string_view name)
{
    if (name == "none") {
        return LoopType::None;
    }
    if (name == "loop") {
        return LoopType::Loop;
    }
    if (name == "pingPong") {
        return LoopType::PingPong;
    }
    return std::nullopt;
}

float loopProgress(LoopType type, float elapsedAfterDelay, float duration, bool& finished)
{
    // Set before the early returns, so the caller's flag never keeps a value from an earlier call.
    finished = false;
    // Guards the division below; the negated form catches a NaN duration as well as zero and
    // negative ones.
    if (!(duration > 0.0f)) {
        finished = type == LoopType::None;
        return 1.0f;
    }
    if (!(elapsedAfterDelay > 0.0f)) {
        return 0.0f;
    }
    // Double keeps the cycle fraction accurate after many cycles of a long-running loop.
    const double cycles = static_cast<double>(elapsedAfterDelay) / duration;
    switch (type) {
    case LoopType::Loop:
        // With a duration of 2, an elapsed time of 5 is 2.5 cycles and gives 0.5.
        return static_cast<float>(cycles - std::floor(cycles));
    case LoopType::PingPong: {
        // With a duration of 2, an elapsed time of 2.5 is 1.25 cycles: cycle 1 is odd, so the
        // result is 1 - 0.25 = 0.75. At exactly 1 cycle the result is 1 - 0 = 1, which meets the
        // end of the forward run.
        const double cycle = std::floor(cycles);
        const double fraction = cycles - cycle;
        return static_cast<float>(std::fmod(cycle, 2.0) == 0.0 ? fraction : 1.0 - fraction);
    }
    case LoopType::None:
        break;
    }
    // Time past the duration is dropped, so a long last frame still lands on 1.
    if (cycles >= 1.0) {
        finished = true;
        return 1.0f;
    }
    return static_cast<float>(cycles);
}

} // namespace eng
