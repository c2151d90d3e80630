#include "vortelix/exponents/slopes.h"

#include <gtest/gtest.h>

#include <vector>

#include "vortelix/exponents/analysis_set.h"

namespace exponents {
namespace {

TEST(LocalSlopes, WindowOfTwoMPlusOneAndRepeatedEdges) {
    // Quadratic trace: the local slope at j over j-m .. j+m is exactly 2j.
    const int w = 12, m = 2;
    std::vector<double> trace(w), slopes(w);
    for (int j = 0; j < w; ++j) trace[j] = static_cast<double>(j) * j;
    compute_local_slopes(trace, AnalysisKind::divergence, m, slopes);
    for (int j = m; j <= w - m - 1; ++j) {
        EXPECT_NEAR(slopes[j], 2.0 * j, 1e-9) << "position " << j;
    }
    for (int j = 0; j < m; ++j) {
        EXPECT_EQ(slopes[j], slopes[m]);
        EXPECT_EQ(slopes[w - 1 - j], slopes[w - 1 - m]);
    }
}

TEST(LocalSlopes, MarkersOfAShorterTraceNeverEnterAWindow) {
    // 8 values, then the marker up to w = 12.
    std::vector<double> trace(12, missing_value), slopes(12);
    for (int j = 0; j < 8; ++j) trace[j] = 0.5 * j;
    compute_local_slopes(trace, AnalysisKind::divergence, 2, slopes);
    for (int j = 0; j < 8; ++j) EXPECT_NEAR(slopes[j], 0.5, 1e-12) << "position " << j;
    for (int j = 8; j < 12; ++j) EXPECT_TRUE(is_missing(slopes[j])) << "position " << j;
    const ValueStretch stretch = value_stretch(AnalysisKind::divergence, trace);
    EXPECT_EQ(stretch.first, 0);
    EXPECT_EQ(stretch.count, 8);
}

// A correlation trace holds 0 outside the radii its file covers: only the valued
// stretch has slopes, with its own edges repeated, and no window reaches a 0.
TEST(LocalSlopes, OnlyTheValuedStretchOfACorrelationTraceHasSlopes) {
    std::vector<double> trace(20, 0.0), slopes(20);
    for (int j = 5; j < 15; ++j) trace[j] = -9.0 + 0.25 * j;
    const ValueStretch stretch = value_stretch(AnalysisKind::correlation, trace);
    EXPECT_EQ(stretch.first, 5);
    EXPECT_EQ(stretch.count, 10);
    compute_local_slopes(trace, AnalysisKind::correlation, 2, slopes);
    for (int j = 0; j < 20; ++j) {
        if (j >= 5 && j < 15) {
            EXPECT_NEAR(slopes[j], 0.25, 1e-12) << "position " << j;
        } else {
            EXPECT_TRUE(is_missing(slopes[j])) << "position " << j;
        }
    }
}

TEST(LocalSlopes, ATraceShorterThanOneWindowHasNoSlopes) {
    std::vector<double> trace = {1.0, 2.0, 3.0, 4.0, missing_value, missing_value};
    std::vector<double> slopes(trace.size());
    compute_local_slopes(trace, AnalysisKind::divergence, 2, slopes);  // needs 5 values, has 4
    for (double s : slopes) EXPECT_TRUE(is_missing(s));
}

}  // namespace
}  // namespace exponents
