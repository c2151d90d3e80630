// Series of independent random values from a seeded standard generator, for the
// tests of the numeric cores (which compare against their definitions and need
// no particular source).
#pragma once

#include <random>
#include <vector>

namespace test_support {

template <typename Distribution>
std::vector<double> random_series(int n, unsigned seed, Distribution distribution) {
    std::mt19937 generator(seed);
    std::vector<double> x(n);
    for (double& v : x) v = distribution(generator);
    return x;
}

inline std::vector<double> gaussian_series(int n, unsigned seed, double mean = 0.0, double deviation = 1.0) {
    return random_series(n, seed, std::normal_distribution<double>(mean, deviation));
}

inline std::vector<double> uniform_series(int n, unsigned seed, double low, double high) {
    return random_series(n, seed, std::uniform_real_distribution<double>(low, high));
}

}  // namespace test_support
