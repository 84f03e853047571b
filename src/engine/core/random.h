#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The game's one random source. The harness seeds it so runs repeat; the mapping from raw bits to
// ranges is our own so the same seed gives the same numbers with any standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : generator_(seed) {}
    void seed(std::uint64_t value) { generator_.seed(value); }

    // Integer in [min, maxExclusive); an empty range yields min (callers check before indexing).
    int range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float range(float min, float max);
    // Float in [0, 1].
    float value();

private:
    std::mt19937_64 generator_;
};

} // namespace eng
