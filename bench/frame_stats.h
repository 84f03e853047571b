/*
 * Measures elapsed milliseconds on a clock that never runs backwards, and reduces a list of such
 * samples to mean, median, tail and worst values read from a sorted copy.
 */
#pragma once

// Frame-time figures shared by the frame benchmarks.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Stats {
    double mean = 0.0;
    double median = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
};

inline Stats statsOf(std::vector<double> samples)
{
    Stats stats;
    if (samples.empty()) {
        return stats;
    }
    std::sort(samples.begin(), samples.end());
    for (double sample : samples) {
        stats.mean += sample / double(samples.size());
    }
    // Truncated index: 360 samples give p99 at 360 * 99 / 100 = 356, while 10 samples give index
    // 9, the worst.
    auto at = [&](std::size_t percent) {
        return samples[std::min(samples.size() - 1, samples.size() * percent / 100)];
    };
    stats.median = samples[samples.size() / 2];
    stats.p95 = at(95);
    stats.p99 = at(99);
    stats.worst = samples.back();
    return stats;
}

} // namespace bench
