#pragma once

// Written by hand rather than taken from libtweeny-dev (Debian 3-2): its curves are tied to its own
// tween templates under other names (quadraticIn, ...) with no lookup by the names our scenes use.

#include <optional>
#include <span>
#include <string_view>

namespace eng {

// The named eases a tween can use: Penner's curves, each mapping progress t in [0, 1] to eased
// progress. Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween leaves
// its exact end value; back and elastic eases leave [0, 1] in between.
enum class EaseType {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t; t is clamped to [0, 1] first and a NaN counts as 0.
float ease(EaseType type, float t);

// Names as scene data writes them: "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", ...
// Lookup is exact (case-sensitive); an unknown name gives nothing. A value outside the enum has
// the empty name.
std::optional<EaseType> easeByName(std::string_view name);
std::string_view easeName(EaseType type);
// Every ease, in declaration order.
std::span<const EaseType> allEases();

// How a tween repeats after its first cycle: None plays once, Loop restarts from the beginning,
// PingPong plays forward then backward.
enum class LoopType { None, Loop, PingPong };

// "none", "loop" or "pingPong"; anything else gives nothing.
std::optional<LoopType> loopTypeByName(std::string_view name);

// Raw progress t in [0, 1] of the current cycle, elapsedAfterDelay seconds after the delay ended
// (a negative or NaN time counts as 0). None reaches exactly 1 at the duration and sets finished;
// Loop starts again at 0 at each cycle boundary; PingPong runs 0 -> 1 in even cycles and 1 -> 0 in
// odd ones, so it never jumps. Loop and PingPong never finish. A duration of zero or less jumps to
// the end: t = 1 at once, finished for None only.
float loopProgress(LoopType type, float elapsedAfterDelay, float duration, bool& finished);

} // namespace eng
