#include "engine/core/random.h"

namespace eng {

int Random::range(int min, int maxExclusive)
{
    if (maxExclusive <= min) {
        return min;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = generator_();
    while (bits >= limit) {
        bits = generator_();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::value()
{
    // 24 random bits over 2^24 steps, so 0 and 1 are both reachable.
    auto bits = static_cast<std::uint32_t>(generator_() >> 40);
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}

float Random::range(float min, float max)
{
    return min + (max - min) * value();
}

} // namespace eng
