#include "vortelix/randomness/random_sources.h"

#include <cmath>

namespace randomness {

void RandomSources::seed(std::uint16_t seed) {
    generator_.seed(seed);
    for (int i = 0; i < shuffle_table_size; ++i) generator_.next();
    for (auto& entry : table_) entry = static_cast<std::int16_t>(generator_.next());
}

int RandomSources::next_table_value() {
    const int r = generator_.next();
    // r <= 32767, so r * 250 / 32768 < 250: the slot is always inside the table.
    const int slot = static_cast<int>((r * 250.0) / 32768.0);
    const int d = table_[slot];
    table_[slot] = static_cast<std::int16_t>(generator_.next());
    return d;
}

double RandomSources::uniform_random(double low, double high) {
    const double d = next_table_value();
    return (d * (high - low)) / 32767.0 + low;
}

double RandomSources::wide_uniform_random(double low, double high) {
    constexpr double largest = 1073741823.0;  // 2^30 - 1
    const int high_bits = next_table_value();
    const double d = high_bits * 32768.0 + next_table_value();
    return (d * (high - low)) / largest + low;
}

double RandomSources::gaussian_random(double mean, double variance) {
    // uniform_random(-1, 1) is never exactly 0 (-1 + 2d/32767 has no whole root), so an
    // accepted s lies in (0, 1) and its logarithm is defined.
    double p = 0.0;
    double s = 2.0;
    while (s >= 1.0) {
        p = uniform_random(-1.0, 1.0);
        const double q = uniform_random(-1.0, 1.0);
        s = p * p + q * q;
    }
    const double f = std::sqrt(std::log(s) * (-2.0) / s);
    return std::sqrt(variance) * (f * p) + mean;
}

void seed_random_sources(RandomSources& sources, std::int32_t clock_ticks) {
    sources.seed(static_cast<std::uint16_t>(clock_ticks & 0xFFFF));
}

}  // namespace randomness
