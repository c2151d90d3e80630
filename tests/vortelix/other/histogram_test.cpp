// Histogram counts, the bins entry rule, and the mean and variance beside them.
#include "vortelix/other/histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "vortelix/randomness/random_sources.h"

namespace other {
namespace {

// The range 3 over 2 bins gives the width 1.5, so 0 and 1 fall in the first bin and 2 in the
// second. The maximum lies on the upper edge, where 3 / 1.5 = 2 is one past the last index, and
// has to be taken back into it. The variance is (2.25 + 0.25 + 0.25 + 2.25) / 4 = 1.25.
TEST(Histogram, ZeroToThreeInTwoBins) {
    const std::vector<double> series = {0, 1, 2, 3};
    const Histogram h = count_histogram(series, 2);
    EXPECT_EQ(h.bin_width, 1.5);
    EXPECT_EQ(h.counts, (std::vector<std::int32_t>{2, 2}));  // the maximum 3 falls in the last bin
    EXPECT_EQ(h.mean, 1.5);
    EXPECT_EQ(h.variance, 1.25);  // divided by N, not N - 1
    EXPECT_EQ(h.largest_count, 2);
    EXPECT_EQ(h.minimum, 0.0);
    EXPECT_EQ(h.maximum, 3.0);
}

// An independent count: bin k holds the values v with lower(k) <= v < lower(k + 1),
// lower(k) = minimum + k * width, the last bin also holding everything above.
std::vector<int> count_by_edges(const std::vector<double>& values, int bins) {
    // The values must not be empty, since the first one starts both extremes.
    double minimum = values[0], maximum = values[0];
    for (double v : values) {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
    const double width = (maximum - minimum) / bins;
    std::vector<int> counts(bins, 0);
    for (double v : values) {
        // Walks up the edges instead of dividing by the width, and stops at the last bin so that
        // the maximum stays inside. If all values were equal, the width would be 0 and each would
        // walk to the last bin, whereas count_histogram puts them in the first; use this only on
        // series with a spread.
        int k = 0;
        while (k + 1 < bins && v >= minimum + (k + 1) * width) ++k;
        ++counts[k];
    }
    return counts;
}

TEST(Histogram, CountsMatchEdgesAndSumToN) {
    randomness::RandomSources sources;
    sources.seed(99);
    for (int n : {2, 7, 1000, 32767}) {
        std::vector<double> values(n);
        for (double& v : values) v = sources.gaussian_random(-3.0, 9.0);
        // A single bin must take everything, and 97 bins for 2 or 7 values leave most bins empty.
        for (int bins : {1, 2, 3, 10, 97}) {
            const Histogram h = count_histogram(values, bins);
            const std::vector<int> expected = count_by_edges(values, bins);
            ASSERT_EQ(h.counts.size(), static_cast<std::size_t>(bins));
            for (int k = 0; k < bins; ++k) EXPECT_EQ(h.counts[k], expected[k]) << n << " values, bin " << k;
            EXPECT_EQ(std::accumulate(h.counts.begin(), h.counts.end(), 0), n);
        }
    }
}

TEST(Histogram, AMillionValuesAreCountedBeyondSixteenBits) {
    std::vector<double> values(1000000);
    // The values 0 to 3 come 250000 times each; with the width 1.5, two of them share each bin,
    // giving 500000, more than 65535.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 4);
    const other::Histogram h = other::count_histogram(values, 2);
    EXPECT_EQ(h.counts, (std::vector<std::int32_t>{500000, 500000}));
    EXPECT_EQ(h.largest_count, 500000);
}

// The width is 0 here, so an index found by dividing by it would be 0 / 0; the whole count belongs
// in bin 0 and the other bins stay empty.
TEST(Histogram, EqualValuesAreCountedInOneBin) {
    const std::vector<double> series(25, 4.5);
    const Histogram h = count_histogram(series, 10);
    EXPECT_EQ(h.bin_width, 0.0);
    EXPECT_EQ(h.counts[0], 25);
    EXPECT_EQ(std::accumulate(h.counts.begin(), h.counts.end(), 0), 25);
    EXPECT_EQ(h.largest_count, 25);
    EXPECT_EQ(h.variance, 0.0);
}

TEST(Histogram, ExtremeValuesStayInsideTheBins) {
    // A minimum above the 9e9 start, and a range that overflows to infinity.
    const Histogram high = count_histogram(std::vector<double>{2e10, 3e10, 4e10}, 2);
    // No value lies below the start, so it remains as the minimum and the bins run from 9e9 to
    // 4e10.
    EXPECT_EQ(high.minimum, 9e9);
    EXPECT_EQ(high.counts[0] + high.counts[1], 3);
    // The range 3.4e308 exceeds the largest double, and so does the offset of the top value from
    // the minimum; their quotient would be NaN, which is no index. Only the total is checked, as
    // an infinite width gives the bins no meaningful edges.
    const Histogram wide = count_histogram(std::vector<double>{-1.7e308, 0.0, 1.7e308}, 4);
    EXPECT_EQ(std::accumulate(wide.counts.begin(), wide.counts.end(), 0), 3);
}

TEST(HistogramBins, EntriesOutsideTwoToHalfThePointsGiveThreeBins) {
    struct Case {
        long entry;
        int points;
        bool accepted;
        int bins;
    };
    const Case cases[] = {
        {10, 1000, true, 10}, {2, 1000, true, 2}, {500, 1000, true, 500},
        {1, 1000, false, 3}, {501, 1000, false, 3}, {0, 1000, false, 3}, {70000, 1000, false, 3},
        {-4, 1000, false, 3},
        {2, 4, true, 2}, {3, 4, false, 3}, {1, 4, false, 3},  // limit 2: 3 bins, one more than it
        {2, 3, false, 3},                                     // limit 1: nothing is accepted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bins_in_range(c.entry, c.points), c.accepted) << "entry " << c.entry << " of " << c.points;
        EXPECT_EQ(bins_for_entry(c.entry, c.points), c.bins) << "entry " << c.entry << " of " << c.points;
    }
    EXPECT_EQ(largest_bin_count(1000), 500);
    // The half is rounded down for an odd number of points: 5 / 2 gives 2.
    EXPECT_EQ(largest_bin_count(5), 2);
}

}  // namespace
}  // namespace other
