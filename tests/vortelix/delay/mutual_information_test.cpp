// The average mutual information against its definition, its first minimum, and
// the published behaviour: on the Lorenz sample the first minimum lies near the
// delay of the average displacement's 40% point (within a factor of 2), and on
// independent noise it stays near the bias of the bin count at every delay.
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/random_series.h"
#include "vortelix/delay/average_displacement.h"
#include "vortelix/delay/mutual_information.h"
#include "vortelix/generate/lorenz_flow.h"

namespace {

// sum p_ij ln(p_ij / (p_i p_j)) over the pairs (x_t, x_(t+tau)) with the bins of
// trunc((x - min) / (max - min) bins), the top value in the top bin: in long double,
// from maps of probabilities.
double direct_mutual_information(const std::vector<double>& x, int tau, int bins) {
    double low = x[0], high = x[0];
    for (double v : x) low = std::min(low, v), high = std::max(high, v);
    auto bin = [&](double v) {
        const int b = static_cast<int>((v - low) / (high - low) * bins);
        return b >= bins ? bins - 1 : b;
    };
    const long pairs = static_cast<long>(x.size()) - tau;
    std::map<std::pair<int, int>, long double> joint;
    std::map<int, long double> first, second;
    for (long t = 0; t < pairs; ++t) {
        joint[{bin(x[t]), bin(x[t + tau])}] += 1.0L / pairs;
        first[bin(x[t])] += 1.0L / pairs;
        second[bin(x[t + tau])] += 1.0L / pairs;
    }
    long double sum = 0;
    for (const auto& [cell, p] : joint) sum += p * std::log(p / (first[cell.first] * second[cell.second]));
    return static_cast<double>(sum);
}

std::vector<double> uniform_noise(int n, unsigned seed) { return test_support::uniform_series(n, seed, -2.0, 5.0); }

std::vector<double> lorenz_sample_x() {
    generate::LorenzPoint start;
    return generate::lorenz_orbit(start, generate::LorenzParameters{}, 0.01, 1000, 5000).x;
}

TEST(MutualInformation, MatchesTheDefinition) {
    std::vector<double> sine(1500);
    for (int t = 0; t < 1500; ++t) sine[t] = std::sin(0.07 * t) + 0.3 * std::sin(0.31 * t);
    const std::pair<std::vector<double>, int> cases[] = {{uniform_noise(900, 1), 16}, {sine, 16}, {sine, 5},
                                                         {lorenz_sample_x(), 16}};
    for (const auto& [x, bins] : cases) {
        const std::vector<double> curve = delay::mutual_information(x, 60, bins);
        ASSERT_EQ(curve.size(), 60u);
        for (int tau : {0, 1, 7, 59}) {
            EXPECT_NEAR(curve[tau], direct_mutual_information(x, tau, bins), 1e-12) << "tau " << tau << ", " << bins;
        }
    }
}

TEST(MutualInformation, AtDelayZeroIsTheEntropyOfTheBins) {
    // Four values in four equal bins, equally often: ln 4.
    const std::vector<double> x = {0.0, 1.0, 2.0, 3.0, 3.0, 2.0, 1.0, 0.0};
    EXPECT_NEAR(delay::mutual_information(x, 1, 4)[0], std::log(4.0), 1e-15);
    // A constant series and delays without pairs give 0.
    EXPECT_EQ(delay::mutual_information(std::vector<double>(50, 2.5), 3)[2], 0.0);
    const std::vector<double> beyond = delay::mutual_information(x, 12, 4);
    for (int tau = 8; tau < 12; ++tau) EXPECT_EQ(beyond[tau], 0.0) << tau;
}

TEST(MutualInformation, FirstMinimumIsTheFirstFallFollowedByNoFurtherFall) {
    const std::pair<std::vector<double>, std::optional<std::int32_t>> cases[] = {
        {{3, 2, 1, 2, 0}, 2},     // the first valley, not the deepest
        {{3, 2, 2, 1, 5}, 1},     // a flat bottom counts at its start
        {{3, 2, 1, 0}, std::nullopt},  // falls to the end
        {{1, 1, 2, 3}, std::nullopt},  // never falls
        {{}, std::nullopt},
    };
    for (const auto& [curve, expected] : cases) EXPECT_EQ(delay::first_minimum(curve), expected);
}

TEST(MutualInformation, OfIndependentNoiseStaysAtTheBiasOfTheBins) {
    // Independent values in 16 equally filled bins: about (16 - 1)^2 / (2 pairs).
    const std::vector<double> x = uniform_noise(16384, 5);
    const std::vector<double> curve = delay::mutual_information(x, 200);
    EXPECT_GT(curve[0], std::log(16.0) - 0.01) << "the entropy of 16 equal bins";
    for (int tau = 1; tau < 200; ++tau) {
        const double bias = 15.0 * 15.0 / (2.0 * (16384 - tau));
        EXPECT_GT(curve[tau], 0.5 * bias) << tau;
        EXPECT_LT(curve[tau], 1.5 * bias) << tau;
    }
}

TEST(MutualInformation, LorenzFirstMinimumNearTheDisplacementsFortyPercentDelay) {
    const std::vector<double> x = lorenz_sample_x();
    const std::optional<std::int32_t> minimum = delay::first_minimum(delay::mutual_information(x, 300));
    const delay::DisplacementCurve curve = delay::displacement_to_slope_criterion(x, 3, 300);
    ASSERT_TRUE(minimum);
    ASSERT_TRUE(curve.criterion_delay);
    const double ratio = static_cast<double>(*minimum) / *curve.criterion_delay;
    EXPECT_GT(ratio, 0.5) << "first minimum " << *minimum << ", 40% delay " << *curve.criterion_delay;
    EXPECT_LT(ratio, 2.0) << "first minimum " << *minimum << ", 40% delay " << *curve.criterion_delay;
}

}  // namespace
