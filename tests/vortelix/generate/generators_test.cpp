// The pure generators against values worked by hand and against plainly written
// references: the discard phase, the samples taken after each step, the end state
// left behind, the torus time origin, the noise statistics, and orbits that leave
// every bound.
#include <cmath>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "common/data_file.h"
#include "vortelix/generate/chaotic_maps.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/generate/noise.h"
#include "vortelix/generate/torus.h"
#include "vortelix/randomness/random_sources.h"

namespace {

// A second Runge-Kutta step written out on arrays, sharing nothing with lorenz_step.
void reference_rk4(double s[3], double sigma, double R, double b, double h) {
    // The derivative is written to a separate array because out[0] is stored before p[0] is read
    // for out[1] and out[2]; passing one array for both would corrupt the later components.
    auto f = [&](const double p[3], double out[3]) {
        out[0] = sigma * (p[1] - p[0]);
        out[1] = (R - p[2]) * p[0] - p[1];
        out[2] = p[0] * p[1] - b * p[2];
    };
    double k1[3], k2[3], k3[3], k4[3], t[3];
    f(s, k1);
    // Each stage point is built in t, so s keeps the start of the step until the last line, where
    // all four slopes are combined.
    for (int i = 0; i < 3; ++i) t[i] = s[i] + h / 2 * k1[i];
    f(t, k2);
    for (int i = 0; i < 3; ++i) t[i] = s[i] + h / 2 * k2[i];
    f(t, k3);
    for (int i = 0; i < 3; ++i) t[i] = s[i] + h * k3[i];
    f(t, k4);
    // The samples are compared for exact equality, and floating-point addition is not associative,
    // so this grouping matters: the middle slopes are added and doubled first, and s[i] comes
    // last.
    for (int i = 0; i < 3; ++i) s[i] = ((k2[i] + k3[i]) * 2 + k1[i] + k4[i]) * (h / 6) + s[i];
}

// Pairs a discard count with the number of reference steps that lead to the first kept sample.
struct DiscardCase {
    int discard;
    int steps_before_first_sample;
};
// A sample is taken after a step, so the start point itself is never returned: discarding 0 needs
// 1 step and discarding 5 needs 6. Negative counts behave as 0.
const DiscardCase discard_cases[] = {{0, 1}, {-5, 1}, {-32768, 1}, {5, 6}};

TEST(LorenzOrbit, SamplesFollowTheDiscardPhaseOneStepApart) {
    for (const DiscardCase& c : discard_cases) {
        generate::LorenzPoint point{0.314, 0.314, 0.314};
        const generate::LorenzOrbit orbit = generate::lorenz_orbit(point, {16, 45.92, 4}, 0.01, c.discard, 3);
        double s[3] = {0.314, 0.314, 0.314};
        for (int i = 0; i < c.steps_before_first_sample; ++i) reference_rk4(s, 16, 45.92, 4, 0.01);
        ASSERT_EQ(orbit.x.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(orbit.x[i], s[0]) << "discard " << c.discard << ", sample " << i;
            EXPECT_EQ(orbit.y[i], s[1]) << "discard " << c.discard << ", sample " << i;
            EXPECT_EQ(orbit.z[i], s[2]) << "discard " << c.discard << ", sample " << i;
            // Advancing after the comparison leaves s one step past the last sample when the loop
            // ends, so the end state is checked against the orbit's own last values instead.
            reference_rk4(s, 16, 45.92, 4, 0.01);
        }
        EXPECT_EQ(point.x, orbit.x.back());
        EXPECT_EQ(point.y, orbit.y.back());
        EXPECT_EQ(point.z, orbit.z.back());
    }
}

TEST(LorenzOrbit, CallsTheKeepAliveDuringLongRuns) {
    int calls = 0;
    generate::LorenzPoint point;
    generate::lorenz_orbit(point, {}, 0.01, 16384, 16384, [&] { ++calls; });
    // Discarded steps count towards the calls as well as kept ones, which makes 32768 steps in
    // all.
    EXPECT_EQ(calls, 2 * 16384 / generate::keep_alive_interval);
}

TEST(LorenzOrbit, StaysBoundedAt100HzAndLeavesEveryBoundAt1And10Hz) {
    struct Case { double rate; bool bounded; };
    for (const Case c : {Case{100, true}, Case{10, false}, Case{1, false}}) {
        generate::LorenzPoint point;
        // The step is the sampling interval itself, so the three rates integrate with h = 0.01,
        // 0.1 and 1; the coarse steps are what make the orbit diverge.
        const generate::LorenzOrbit orbit = generate::lorenz_orbit(point, {}, 1.0 / c.rate, 1000, 5000);
        // One coordinate out of range is enough to make this false, so the diverging cases do not
        // tell which one left.
        const bool fits = common::values_fit_data_file(orbit.x) && common::values_fit_data_file(orbit.y) &&
                          common::values_fit_data_file(orbit.z);
        EXPECT_EQ(fits, c.bounded) << c.rate << " Hz";
    }
}

TEST(LogisticOrbit, WorkedByHandWithDyadicValues) {
    // a = 3 from 0.5: 0.75, 0.5625, 0.73828125 (189/256), 0.5796661376953125 (37989/65536),
    // every product exact in binary.
    struct Case { int discard; std::vector<double> samples; };
    // Discarding 2 drops 0.75 and 0.5625, so the samples start at the third iterate.
    const Case cases[] = {
        {0, {0.75, 0.5625}},
        {-4, {0.75, 0.5625}},
        {2, {0.73828125, 0.5796661376953125}},
    };
    for (const Case& c : cases) {
        double x = 0.5;
        EXPECT_EQ(generate::logistic_orbit(x, 3.0, c.discard, 2), c.samples) << "discard " << c.discard;
        EXPECT_EQ(x, c.samples.back());
    }
}

TEST(LogisticOrbit, FromOneGivesZerosAndAtFourStaysInTheUnitInterval) {
    double x = 1.0;
    EXPECT_EQ(generate::logistic_orbit(x, 4.0, 5, 4), std::vector<double>(4, 0.0));
    // The first call left x at 0, a fixed point of the map. Without this reset the range check
    // would pass on zeros alone.
    x = 0.314;
    for (double v : generate::logistic_orbit(x, 4.0, 0, 16384)) ASSERT_TRUE(v >= 0.0 && v <= 1.0) << v;
}

// The map is x' = 1 - A x^2 + y and y' = B x, with y' taken from the old x. From (1, 0) this gives
// (1 - 1 + 0, 0.5) = (0, 0.5); using the new x would give y = 0.
TEST(HenonOrbit, WorkedByHandWithDyadicValues) {
    // A = 1, B = 0.5 from (0, 0): (1, 0), (0, 0.5), (1.5, 0), (-1.25, 0.75), (0.1875, -0.625).
    struct Case { int discard; std::vector<double> x, y; };
    const Case cases[] = {
        {0, {1, 0, 1.5}, {0, 0.5, 0}},
        {-1, {1, 0, 1.5}, {0, 0.5, 0}},
        {2, {1.5, -1.25, 0.1875}, {0, 0.75, -0.625}},
    };
    for (const Case& c : cases) {
        generate::HenonPoint point{0, 0};
        const generate::HenonOrbit orbit = generate::henon_orbit(point, {1.0, 0.5}, c.discard, 3);
        EXPECT_EQ(orbit.x, c.x) << "discard " << c.discard;
        EXPECT_EQ(orbit.y, c.y) << "discard " << c.discard;
        EXPECT_EQ(point.x, c.x.back());
        EXPECT_EQ(point.y, c.y.back());
    }
}

TEST(HenonOrbit, StaysOnTheAttractorButLeavesEveryBoundFromFarOutside) {
    generate::HenonPoint near{0.314, 0.314};
    const generate::HenonOrbit bounded = generate::henon_orbit(near, {}, 100, 16384);
    EXPECT_TRUE(common::values_fit_data_file(bounded.x));
    for (double v : bounded.x) ASSERT_LT(std::fabs(v), 1.5);
    generate::HenonPoint far{-30.0, 40.0};  // where a Lorenz run may leave x and y
    // Nothing is discarded here. Squaring makes a large x larger still, so 100 steps are enough to
    // pass the bounds.
    const generate::HenonOrbit diverged = generate::henon_orbit(far, {}, 0, 100);
    EXPECT_FALSE(common::values_fit_data_file(diverged.x));
}

// Each sample advances the phase by 2 pi * 25 / 100, a quarter turn. The tolerance is needed
// because the sine of a rounded multiple of pi is not exactly 0.
TEST(TorusSeries, AQuarterOfTheRateRepeatsZeroOneZeroMinusOne) {
    const generate::TorusComponent quarter{25.0, 1.0, 0.0};
    const std::vector<double> s = generate::torus_series({&quarter, 1}, 100.0, 0, 8);
    const double pattern[] = {0, 1, 0, -1};
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], pattern[i % 4], 1e-12) << "sample " << i;
}

TEST(TorusSeries, TheTimeOriginShiftsTheFirstSample) {
    const generate::TorusComponent quarter{25.0, 1.0, 0.0};
    struct Case { int origin; double first, second; };
    // Sample i is taken at time origin + i: origin 5 gives sin(5 pi / 2) = 1, then sin(3 pi) = 0.
    // Unlike a discard count, a negative origin is not treated as 0.
    for (const Case c : {Case{5, 1, 0}, Case{-5, -1, 0}, Case{2, 0, -1}}) {
        const std::vector<double> s = generate::torus_series({&quarter, 1}, 100.0, c.origin, 2);
        EXPECT_NEAR(s[0], c.first, 1e-12) << "origin " << c.origin;
        EXPECT_NEAR(s[1], c.second, 1e-12) << "origin " << c.origin;
    }
}

TEST(TorusSeries, SumsComponentsInOrderWithPhasesInDegrees) {
    // The zero frequency makes the third component a constant offset, 4 sin 45 degrees, and the
    // second has a negative amplitude.
    const generate::TorusComponent components[] = {{3.0, 2.0, 90.0}, {7.5, -0.5, 30.0}, {0.0, 4.0, 45.0}};
    const double rate = 40.0;
    const std::vector<double> s = generate::torus_series(components, rate, -3, 50);
    // The index is a signed int so that i - 3 gives -3 for the first sample; an unsigned one would
    // wrap round.
    for (int i = 0; i < 50; ++i) {
        const double t = i - 3;
        double expected = 0;
        for (const auto& c : components)
            expected = c.amplitude * std::sin(t * (c.frequency_hz * (2 * M_PI / rate)) + c.phase_degrees * M_PI / 180) +
                       expected;
        EXPECT_NEAR(s[static_cast<std::size_t>(i)], expected, 1e-12) << "sample " << i;
    }
}

TEST(Noise, GaussianHasTheMeanAndTheVarianceAsked) {
    randomness::RandomSources sources;
    sources.seed(2024);
    // The third argument is a variance, so 4.0 should give a standard deviation of 2. With 16384
    // samples the standard error of the mean is 2 / 128, about 0.016, well inside the tolerance of
    // 0.05.
    const std::vector<double> s = generate::gaussian_noise(sources, 3.0, 4.0, 16384);
    const double mean = std::accumulate(s.begin(), s.end(), 0.0) / s.size();
    double squares = 0;
    for (double v : s) squares += (v - mean) * (v - mean);
    EXPECT_NEAR(mean, 3.0, 0.05);
    EXPECT_NEAR(std::sqrt(squares / (s.size() - 1)), 2.0, 0.05);
}

TEST(Noise, UniformStaysInTheClosedRangeAndReachesBothEnds) {
    randomness::RandomSources sources;
    sources.seed(7);
    // The ends are later compared exactly, so both must actually be drawn. The 131072 samples make
    // that likely, and a much shorter series could miss one.
    const std::vector<double> s = generate::uniform_noise(sources, 2.0, 3.0, 16384 * 8);
    for (double v : s) ASSERT_TRUE(v >= 2.0 && v <= 3.0) << v;
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_EQ(*low, 2.0);
    EXPECT_EQ(*high, 3.0);
}

}  // namespace
