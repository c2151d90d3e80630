#include "vortelix/exponents/fit_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace exponents {
namespace {

struct FitCase {
    const char* what;
    std::vector<double> values;
    double slope, intercept, goodness;
};

TEST(FitLine, MatchesHandComputedSums) {
    const FitCase cases[] = {
        // n = 4: Sx = 6, Sy = 11, Sxx = 14, Syy = 39, Sxy = 22, D = 20;
        // R = (1.1*11 + 1.1*22 - 30.25) / (39 - 30.25) = 6.05 / 8.75,
        // adjusted 1 - (1 - R) * 3 / 2.
        {"scattered", {1, 3, 2, 5}, 1.1, 1.1, 1.0 - (1.0 - 6.05 / 8.75) * 1.5},
        {"exact line", {2, 5, 8}, 3.0, 2.0, 1.0},
        {"falling line", {4, 3, 2, 1, 0}, -1.0, 4.0, 1.0},
        // n = 3 around a V: slope 0, R = 0, adjusted 1 - 2/1 = -1.
        {"no trend", {1, 0, 1}, 0.0, 2.0 / 3.0, -1.0},
        {"three equal values", {2.5, 2.5, 2.5}, 0.0, 2.5, 1.0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LineFit fit = fit_line(c.values);
        EXPECT_NEAR(fit.slope, c.slope, 1e-12);
        EXPECT_NEAR(fit.intercept, c.intercept, 1e-12);
        EXPECT_NEAR(fit.goodness, c.goodness, 1e-12);
    }
}

TEST(FitLine, EqualValuesWhoseRoundedSumsDifferStillFitExactly) {
    // Sy^2 / n and Syy differ in the last bits for 0.1, which must not turn the
    // goodness into a quotient of rounding errors.
    const std::vector<double> values(7, 0.1);
    const LineFit fit = fit_line(values);
    EXPECT_EQ(fit.goodness, 1.0);
    EXPECT_NEAR(fit.slope, 0.0, 1e-15);
}

TEST(FitLine, FewerThanThreeValuesGiveZeros) {
    const std::vector<double> two = {1.0, 2.0};
    const LineFit fit = fit_line(two);
    EXPECT_EQ(fit.slope, 0.0);
    EXPECT_EQ(fit.goodness, 0.0);
}

}  // namespace
}  // namespace exponents
