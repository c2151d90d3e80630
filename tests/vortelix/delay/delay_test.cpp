// The autocorrelation, the small-window solution and the average displacement
// with its 40% slope criterion, against their definitions written out here.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/vortelix/delay/direct_delay.h"
#include "tests/support/random_series.h"
#include "vortelix/delay/autocorrelation.h"
#include "vortelix/delay/average_displacement.h"
#include "vortelix/delay/small_window.h"

namespace {

std::vector<double> random_series(int n, unsigned seed) { return test_support::gaussian_series(n, seed, -1.0, 3.0); }

std::vector<double> sine(int n, double omega, double amplitude = 1.0) {
    std::vector<double> x(n);
    for (int t = 0; t < n; ++t) x[t] = amplitude * std::sin(omega * t);
    return x;
}

// +1, -1, +1, ...: D(1) = D(3) exactly.
std::vector<double> alternating(int n) {
    // The value depends only on whether t is even, so lags 1 and 3 give the same differences and
    // the initial slope is 0.
    std::vector<double> x(n);
    for (int t = 0; t < n; ++t) x[t] = t % 2 ? -1.0 : 1.0;
    return x;
}

// A slowly wandering series whose displacement rises and flattens.
std::vector<double> smoothed_noise(int n, unsigned seed) {
    // Twenty extra samples keep the last 20-point mean inside the noise, which it reads up to
    // index n + 18. x starts at zero, as the summing below needs.
    std::vector<double> noise = random_series(n + 20, seed), x(n);
    for (int t = 0; t < n; ++t) {
        for (int k = 0; k < 20; ++k) x[t] += noise[t + k] / 20;
    }
    return x;
}

TEST(AutocorrelationSize, TwiceThePowerOfTwoAtMost2To23) {
    // 20000 rounds up to 32768 and doubles to 65536. 4194305 would double to 16777216, so it is
    // held at 2^23 = 8388608.
    const std::pair<int, int> cases[] = {{1000, 2048},       {1024, 2048},       {2, 4},
                                         {16384, 32768},     {20000, 65536},     {1000000, 2097152},
                                         {4194304, 8388608}, {4194305, 8388608}, {10000000, 8388608}};
    for (auto [n, size] : cases) EXPECT_EQ(delay::autocorrelation_transform_size(n), size) << n;
}

TEST(Autocorrelation, MatchesTheDirectLaggedSums) {
    for (int n : {1000, 64, 5}) {
        const std::vector<double> x = random_series(n, 3 + n);
        const int size = delay::autocorrelation_transform_size(n);
        const std::vector<double> fast = delay::autocorrelation(x, size);
        ASSERT_EQ(static_cast<int>(fast.size()), size);
        const std::vector<double> direct = direct_delay::autocorrelation(x, size, size / 2);
        double largest = 0, scale = std::abs(direct[0]);
        // Only lags below half the transform are compared. The error is measured against the lag 0
        // value, because a sum at another lag may be close to zero and would make a relative error
        // meaningless.
        for (int k = 0; k < size / 2; ++k) largest = std::max(largest, std::abs(fast[k] - direct[k]));
        EXPECT_LT(largest, 1e-12 * scale) << "n = " << n << ": largest difference " << largest;
    }
}

TEST(Autocorrelation, ConstantSeriesGivesZeroEverywhere) {
    // 4.25 and 300 times 4.25 are exact in binary, so taking away the mean leaves exact zeros and
    // the check needs no tolerance.
    const std::vector<double> a = delay::autocorrelation(std::vector<double>(300, 4.25), 1024);
    for (double v : a) ASSERT_EQ(v, 0.0);
}

TEST(FirstMinimum, PassesTheInitialRiseAndStopsAtTheArrayEnd) {
    struct Case {
        std::vector<double> a;
        int lag;
    };
    // Lags count from 0: the first series falls to 3 at index 4 and then rises. The second climbs
    // to index 2 before its descent ends at index 5.
    const Case cases[] = {
        {{10, 8, 6, 4, 3, 4, 6, 8}, 4},
        {{1, 2, 3, 2, 1, 0, 1, 2, 3}, 5},         // rises first
        {{5, 4, 3, 2, 1, 0, -1, -2}, 7},          // no minimum: the last lag
        {std::vector<double>(16, 0.0), 15},       // constant: the last lag
        {{1, 2, 3, 4, 5, 6}, 5},                  // only rising
        {{1, 0}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(delay::first_minimum_lag(c.a), c.lag) << ::testing::PrintToString(c.a);
    }
}

TEST(FirstMinimum, OfASineIsHalfItsPeriod) {
    // Period 40 samples: the autocorrelation's first minimum lies near lag 20.
    const std::vector<double> x = sine(1000, 2 * M_PI / 40);
    const std::vector<double> a = delay::autocorrelation(x, 2048);
    EXPECT_NEAR(delay::first_minimum_lag(a), 20, 1);
}

TEST(MaximumRange, TwiceTheMinimumAtMostAQuarterTransform) {
    EXPECT_DOUBLE_EQ(delay::maximum_delay_range(10, 2048, 0.01), 0.2);
    // Twice the minimum would be 1200 * 0.01 = 12, above the quarter transform of 5.12, so the cap
    // decides.
    EXPECT_DOUBLE_EQ(delay::maximum_delay_range(600, 2048, 0.01), 2048 * 0.01 / 4);
    // The counts must come out whole, although 0.01 and 0.2 have no exact binary form: 100 * 5.12
    // is 512 and 100 * 0.2 is 20.
    EXPECT_EQ(delay::delay_count(100.0, 2048 * 0.01 / 4), 512);
    EXPECT_EQ(delay::delay_count(100.0, 0.2), 20);
}

TEST(Extremes, OfTheFirstCountValuesOnly) {
    const std::vector<double> a = {3, -1, 4, 10, -7};
    const delay::Extremes e = delay::extremes_of(a, 3);
    EXPECT_EQ(e.minimum, -1);
    EXPECT_EQ(e.maximum, 4);
    // A count beyond the five values is cut to the series' length.
    const delay::Extremes all = delay::extremes_of(a, 99);
    EXPECT_EQ(all.minimum, -7);
    EXPECT_EQ(all.maximum, 10);
}

TEST(SmallWindow, SineGivesRootThreeOverSineOfOmega) {
    for (double omega : {0.05, 0.2, 0.7}) {
        const double sw = *delay::small_window_solution(sine(20000, omega, 3.0));
        // The mean square of A sin(wt) is A^2 / 2 and that of its central difference is A^2
        // sin^2(w) / 2, so the amplitude cancels and the root of three times the ratio remains.
        // The tolerance is relative because the samples need not hold whole periods.
        EXPECT_NEAR(sw, std::sqrt(3.0) / std::sin(omega), 2e-3 * sw) << omega;
    }
}

TEST(SmallWindow, MatchesTheDefinitionAndRefusesFlatOrTinySeries) {
    const std::vector<double> x = random_series(50, 8);
    long double a = 0, b = 0;
    // The central difference needs both neighbours, so samples 0 and 49 are left out and 48 terms
    // remain. The squares are of the raw values, with no mean removed.
    for (int i = 1; i <= 48; ++i) {
        a += static_cast<long double>(x[i]) * x[i];
        b += std::pow((x[i + 1] - x[i - 1]) / 2.0L, 2);
    }
    EXPECT_NEAR(*delay::small_window_solution(x), std::sqrt(3 * (a / 48) / (b / 48)), 1e-12);
    // A flat series would divide by a zero difference, and two samples have no inner point.
    EXPECT_FALSE(delay::small_window_solution(std::vector<double>(40, 2.0)));
    EXPECT_FALSE(delay::small_window_solution(std::vector<double>{1.0, 2.0}));
}

TEST(AverageDisplacement, MatchesTheDefinitionIncludingDelaysWithoutReferencePoints) {
    const std::vector<double> x = random_series(200, 21);
    struct Case {
        int m, tau;
    };
    // With 200 samples, m = 5 and tau = 49 span 4 * 49 = 196 and still fit; tau = 50 spans 200 and
    // leaves no reference point, and tau = 60 runs past the end. m = 1 has no delayed coordinate.
    const Case cases[] = {{2, 1}, {3, 5}, {5, 12}, {10, 22}, {5, 49}, {5, 50}, {5, 60}, {1, 4}, {7, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(delay::average_displacement(x, c.m, c.tau), direct_delay::displacement(x, c.m, c.tau), 1e-12)
            << "m = " << c.m << ", tau = " << c.tau;
    }
    EXPECT_EQ(delay::average_displacement(x, 5, 0), 0.0) << "D(0) = 0";
    // The count can be negative, so a check for having no points must be <= 0, not == 0.
    EXPECT_EQ(delay::reference_points(200, 5, 50), -1);
}

// J from the full curve: the first j >= 3 whose central slope is at most 40% of
// D(3) - D(1), else L - 2; 2 when the initial slope is not positive or L <= 4.
// `met` says whether some j met the criterion.
struct Criterion {
    int j;
    bool met;
};
// Needs at least four values, because d[3] is read before the length is checked. The negated
// comparison also sends a NaN slope to the fallback.
Criterion criterion_from_full_curve(const std::vector<double>& d) {
    const int delays = static_cast<int>(d.size());
    const double initial = d[3] - d[1];
    if (!(initial > 0) || delays <= 4) return {2, false};
    // Both differences span two lags, so they compare without dividing. For 0, 1, 2, 3, 3.4, 3.6,
    // 3.7 the limit is 0.4 * 2 = 0.8: j = 3 gives 1.4, j = 4 gives 0.6 and is taken. The loop ends
    // at L - 2 because d[j + 1] must exist.
    for (int j = 3; j <= delays - 2; ++j) {
        if (d[j + 1] - d[j - 1] <= 0.4 * initial) return {j, true};
    }
    return {delays - 2, false};
}

TEST(SlopeCriterion, StopsAtTheFirstDelayAtFortyPercentOrAtTheEnd) {
    struct Case {
        const char* name;
        std::vector<double> series;
        int m, delays;
        bool met;
    };
    // Twelve delays of a period of 400 stay on the rise, so the end decides: 12 - 2 = 10. L = 5
    // has the single candidate 3.
    const Case cases[] = {
        {"sine", sine(2000, 2 * M_PI / 60), 3, 40, true},
        {"smoothed noise", smoothed_noise(3000, 2), 5, 120, true},
        {"criterion beyond the end", sine(2000, 2 * M_PI / 400), 4, 12, false},
        {"alternating: no initial slope", alternating(400), 3, 30, false},
        {"L = 4", smoothed_noise(100, 4), 3, 4, false},
        {"L = 5", smoothed_noise(100, 5), 3, 5, false},
    };
    for (const Case& c : cases) {
        std::vector<double> full(c.delays);
        for (int tau = 0; tau < c.delays; ++tau) full[tau] = direct_delay::displacement(c.series, c.m, tau);
        const Criterion reference = criterion_from_full_curve(full);
        ASSERT_EQ(reference.met, c.met) << c.name << ": the case does not test what it says";
        const int expected = reference.j;

        delay::DisplacementCurve curve = delay::displacement_to_slope_criterion(c.series, c.m, c.delays);
        ASSERT_EQ(curve.criterion_delay, expected) << c.name;
        // The slope at j reads D(j + 1), so j + 2 values are computed; at least four are, since
        // the initial slope needs D(3).
        EXPECT_EQ(curve.computed, std::max(expected + 2, 4)) << c.name;
        for (int tau = 0; tau < curve.computed; ++tau) {
            ASSERT_NEAR(curve.values[tau], full[tau], 1e-12) << c.name << ", tau " << tau;
        }
        if (reference.met) {
            EXPECT_LE(*delay::slope_percentage(curve, expected), 40.0) << c.name;
        }
    }
}

TEST(SlopeCriterion, ContinuingFillsTheCurveAndDecliningHoldsItsTail) {
    const std::vector<double> x = smoothed_noise(3000, 9);
    const int delays = 150;
    delay::DisplacementCurve continued = delay::displacement_to_slope_criterion(x, 4, delays);
    ASSERT_FALSE(continued.complete());
    // Copied before the curve is completed, so that continuing and declining start from the same
    // state.
    delay::DisplacementCurve declined = continued;
    const std::int32_t j = *continued.criterion_delay;

    std::vector<double> reports;
    delay::complete_displacement(continued, x, 4, [&](double p) { reports.push_back(p); });
    EXPECT_TRUE(continued.complete());
    for (int tau = 0; tau < delays; ++tau) {
        ASSERT_NEAR(continued.values[tau], direct_delay::displacement(x, 4, tau), 1e-12) << tau;
    }
    ASSERT_FALSE(reports.empty());
    // Integer division, as in the reports: the first delay still to compute is j + 2, and the last
    // report is 100 * 149 / 150 = 99, not 100.
    EXPECT_EQ(reports.front(), 100 * (j + 2) / delays);
    EXPECT_EQ(reports.back(), 100 * (delays - 1) / delays);

    delay::hold_displacement_tail(declined);
    // The held tail repeats the last computed value but does not count as computed, so the curve
    // stays incomplete.
    EXPECT_FALSE(declined.complete());
    for (int tau = j + 2; tau < delays; ++tau) ASSERT_EQ(declined.values[tau], declined.values[j + 1]) << tau;
    EXPECT_EQ(delay::displacement_maximum(continued), *std::max_element(continued.values.begin(), continued.values.end()));
}

TEST(SlopeCriterion, FewerThanFourDelaysFillWhatFitsAndPickNoDelay) {
    const std::vector<double> x = smoothed_noise(50, 1);
    // Without D(3) there is no initial slope to judge by. Below delay 3 the percentage is 100
    // without reading the curve, even an empty one.
    for (int delays : {0, 1, 3}) {
        const delay::DisplacementCurve curve = delay::displacement_to_slope_criterion(x, 3, delays);
        EXPECT_EQ(curve.delays(), delays);
        EXPECT_TRUE(curve.complete());
        EXPECT_FALSE(curve.criterion_delay);
        EXPECT_FALSE(delay::slope_percentage(curve, 3));
        EXPECT_EQ(delay::slope_percentage(curve, 2), 100.0);
    }
}

TEST(SlopePercentage, HundredBelowThreeAndNothingBeyondTheCurveOrWithoutSlope) {
    delay::DisplacementCurve curve;
    // The initial slope is D(3) - D(1) = 2; at delay 3 the difference is 3.5 - 2 = 1.5, or 75%,
    // and at delay 5 it is 4.0 - 3.5 = 0.5, or 25%.
    curve.values = {0, 1, 2, 3, 3.5, 3.8, 4.0};
    curve.computed = 7;
    EXPECT_EQ(delay::slope_percentage(curve, 0), 100.0);
    EXPECT_EQ(delay::slope_percentage(curve, 2), 100.0);
    EXPECT_DOUBLE_EQ(*delay::slope_percentage(curve, 3), 100.0 * 1.5 / 2);
    EXPECT_DOUBLE_EQ(*delay::slope_percentage(curve, 5), 100.0 * 0.5 / 2);
    EXPECT_FALSE(delay::slope_percentage(curve, 6)) << "D(7) lies beyond the curve";
    EXPECT_FALSE(delay::slope_percentage(curve, 300));
    curve.values = {0, 0, 0, 0, 0, 0};
    // Lowered with the shorter series, so that it never exceeds the number of values.
    curve.computed = 6;
    EXPECT_FALSE(delay::slope_percentage(curve, 3)) << "initial slope 0";
}

}  // namespace
