// Gaussian noise superimposed on the points in use.
#include "vortelix/other/gaussian_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/seeded_sources.h"

namespace other {
namespace {

using test_support::seeded_sources;

// Two sources given the same seed produce the same stream, so the twin replays the draws made
// inside the function. Exact equality therefore holds only when each point takes one draw, first
// point first; an extra or skipped draw would shift the values after it.
TEST(GaussianNoise, OneDrawPerPointAddedInOrder) {
    const std::vector<double> series = {1.0, -2.0, 3.5, 10.0, 0.0, 7.25};
    randomness::RandomSources sources = seeded_sources(4711);
    randomness::RandomSources twin = seeded_sources(4711);
    const std::vector<double> noisy = superimpose_gaussian_noise(series, 2.0, 0.5, sources);
    ASSERT_EQ(noisy.size(), series.size());
    for (std::size_t i = 0; i < series.size(); ++i)
        EXPECT_EQ(noisy[i], twin.gaussian_random(2.0, 0.5) + series[i]) << "point " << i;
}

// With variance 0 the draw is the mean itself, so 1.0 becomes 1.0 - 3.0 = -2.0, compared exactly.
TEST(GaussianNoise, ZeroVarianceShiftsByTheMean) {
    const std::vector<double> series = {1.0, 2.0, 4.0, 7.0};
    randomness::RandomSources sources = seeded_sources(1);
    const std::vector<double> noisy = superimpose_gaussian_noise(series, -3.0, 0.0, sources);
    EXPECT_EQ(noisy, (std::vector<double>{-2.0, -1.0, 1.0, 4.0}));
}

TEST(GaussianNoise, NoiseHasTheMeanAndVarianceAsked) {
    // On a constant series the added noise is what remains after subtracting it.
    const int n = 16384;
    const std::vector<double> series(n, 100.0);
    randomness::RandomSources sources = seeded_sources(2024);
    const std::vector<double> noisy = superimpose_gaussian_noise(series, 1.5, 4.0, sources);
    double sum = 0.0, sum_of_squares = 0.0;
    for (double v : noisy) {
        sum += v - 100.0;
        sum_of_squares += (v - 100.0) * (v - 100.0);
    }
    const double mean = sum / n;
    // Mean of the squares less the square of the mean: about 6.25 - 2.25 = 4 for the values asked.
    const double variance = sum_of_squares / n - mean * mean;
    EXPECT_NEAR(mean, 1.5, 0.05);      // standard error 2 / 128
    // The standard error here is about 4 * sqrt(2 / 16384) = 0.044, so 0.25 leaves ample room,
    // while a standard deviation of 4 would give 16.
    EXPECT_NEAR(variance, 4.0, 0.25);  // a variance of 4, not a standard deviation of 4
}

}  // namespace
}  // namespace other
