#pragma once
// The demo data's random numbers: a fixed-seed generator (SplitMix64) whose sequence is the same on
// every platform and library, so that the same arguments always give the same files.

#include "value/Currency.h"

#include <cstdint>

namespace suite {

class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from low to high, both included.
    int between(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    // True with the given percentage.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // An amount from low to high francs in steps of five centimes.
    value::Currency amount(int lowFrancs, int highFrancs)
    {
        const int steps = between(lowFrancs * 20, highFrancs * 20);
        return value::Currency::fromUnits(std::int64_t(steps) * 500);
    }

private:
    std::uint64_t m_state;
};

} // namespace suite
