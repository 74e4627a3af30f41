#pragma once
// The demo's exchange rates: Swiss francs per unit of EUR (currency 1) and USD (currency 2) for
// each month, a fixed gentle curve so that every run gives the same rates.

#include <cmath>

namespace suite {

inline double demoRate(int currencyId, int year, int month)
{
    const double base = currencyId == 1 ? 0.9420 : 0.8650;
    const int index = (year - 2025) * 12 + (month - 1);
    const double wave = 0.0120 * std::sin(index * 0.7) - 0.0015 * index;
    return std::round((base + wave) * 10000.0) / 10000.0;
}

} // namespace suite
