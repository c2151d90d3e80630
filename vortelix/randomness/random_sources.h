// Random sources of the workbench: uniform reals on a closed interval and normal
// reals of a given mean and variance.
//
// Both are built on the platform's 15-bit generator, whose values pass through a
// shuffle table of 250 entries before use:
//   uniform draw: r = draw; slot = trunc(r * 250 / 32768); d = table[slot];
//                 result = d * (high - low) / 32767 + low; table[slot] = draw.
// The divisor 32767 makes both ends of the interval reachable.
//   wide uniform draw: two table values d1, d2 as the high and low 15 bits of
//                 d = 32768 d1 + d2; result = d * (high - low) / (2^30 - 1) + low,
//                 for draws that must tell more than 32768 values apart.
//   Gaussian draw: polar Box-Muller from two uniform draws on [-1, 1], keeping only
//                 the first deviate: sqrt(variance) * p * sqrt(-2 ln s / s) + mean.
//
// The workbench's one instance is WorkbenchState::random, seeded once at start-up
// from the clock; every random number a feature draws comes from it. Tests make
// their own RandomSources.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pseudo_random.h"

namespace randomness {

inline constexpr int shuffle_table_size = 250;

class RandomSources {
public:
    // Seeds the generator, discards 250 values and fills the table with the next 250.
    void seed(std::uint16_t seed);

    // A value in [low, high], one of 32768 equally spaced ones; (a, a) gives a.
    double uniform_random(double low, double high);

    // A value in [low, high], one of 2^30 equally spaced ones, from two table values
    // (the cost of two uniform draws); (a, a) gives a.
    double wide_uniform_random(double low, double high);

    // A normal deviate with this mean and variance (not standard deviation).
    double gaussian_random(double mean, double variance);

    const std::array<std::int16_t, shuffle_table_size>& table() const { return table_; }

private:
    // The value in a slot a fresh draw chooses; the slot is refilled by the next draw.
    int next_table_value();

    platform::PseudoRandom generator_;
    std::array<std::int16_t, shuffle_table_size> table_{};  // zero before seeding
};

// Seeds `sources` with the low 16 bits of the clock ticks since the program
// started. Start-up calls it once, after the memory report waited for a key, so the
// seed depends on the user's timing.
void seed_random_sources(RandomSources& sources, std::int32_t clock_ticks);

}  // namespace randomness
