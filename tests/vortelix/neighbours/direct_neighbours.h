// Nearest neighbours and false neighbours by their definitions, in plain loops
// over every pair, sharing no code with the workbench's search.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace direct_neighbours {

struct Pair {
    long index = -1;  // -1: no candidate outside the window
    double distance = 0;
};

// Vector i = (x_i, x_(i+J), .., x_(i+(m-1)J)) of `count`; candidates s with
// s <= i - mp - 1 or s >= i + mp, s != i; the first of equal distances wins.
inline Pair nearest(const std::vector<double>& x, int m, int delay, long count, long i, long mp) {
    Pair best{-1, std::numeric_limits<double>::infinity()};
    for (long s = 0; s < count; ++s) {
        const bool candidate = s != i && (s <= i - mp - 1 || s >= i + mp);
        if (!candidate) continue;
        double d = 0;
        for (int k = 0; k < m; ++k) d = std::fmax(d, std::fabs(x[i + k * delay] - x[s + k * delay]));
        if (d < best.distance) best = {s, d};
    }
    return best;
}

struct Count {
    long tested = 0, false_neighbours = 0;
};

inline std::vector<Count> false_neighbours(const std::vector<double>& x, int delay, long mp, int largest,
                                           double ratio) {
    const long n = static_cast<long>(x.size());
    long double mean = 0, squares = 0;
    for (double v : x) mean += v;
    mean /= n;
    for (double v : x) squares += (v - mean) * (v - mean);
    const double sigma = static_cast<double>(std::sqrt(squares / n));
    std::vector<Count> counts(largest);
    for (int m = 1; m <= largest; ++m) {
        const long count = n - static_cast<long>(m) * delay;
        for (long i = 0; i < count; ++i) {
            const Pair r = nearest(x, m, delay, count, i, mp);
            if (r.index < 0 || !(r.distance < sigma / ratio)) continue;
            ++counts[m - 1].tested;
            const double added = std::fabs(x[i + m * delay] - x[r.index + m * delay]);
            if (added > ratio * r.distance) ++counts[m - 1].false_neighbours;
        }
    }
    return counts;
}

}  // namespace direct_neighbours
