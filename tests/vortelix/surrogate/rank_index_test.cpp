// The index heap sort that ranks a series.
#include "vortelix/surrogate/rank_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "vortelix/randomness/random_sources.h"

namespace surrogate {
namespace {

// The index starts out filled with -1, which is no position, so an entry that rank_index leaves
// unwritten shows up in the comparisons. Entry j of the result is the position of the value ranked
// j: {3, 1, 2} gives {1, 2, 0}, as 1 stands at position 1, 2 at position 2 and 3 at position 0.
std::vector<std::int32_t> ranks_of(const std::vector<double>& values) {
    std::vector<std::int32_t> index(values.size(), -1);
    rank_index(values, index);
    return index;
}

TEST(RankIndex, SmallCases) {
    struct Case {
        std::vector<double> values;
        std::vector<std::int32_t> index;
    };
    const Case cases[] = {
        {{7.0}, {0}},
        {{2.0, 1.0}, {1, 0}},
        {{1.0, 2.0}, {0, 1}},
        {{3.0, 1.0, 2.0}, {1, 2, 0}},
        {{0.5, -4.0, 9.0, 2.0, -1.0}, {1, 4, 0, 3, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(ranks_of(c.values), c.index);
}

TEST(RankIndex, OrdersDistinctValuesAsASortDoes) {
    randomness::RandomSources sources;
    sources.seed(3);
    // The sizes step across powers of two, 16 to 17 and 32767 to 32768, besides a few far smaller
    // and larger.
    for (int n : {2, 3, 16, 17, 1000, 16384, 32767, 32768, 200000}) {
        std::vector<double> values(n);
        for (double& v : values) v = sources.gaussian_random(0.0, 1.0) + 1e-9 * sources.uniform_random(0.0, 1.0);
        std::vector<std::int32_t> expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        std::sort(expected.begin(), expected.end(), [&](int a, int b) { return values[a] < values[b]; });
        // Ties would make the comparison ambiguous; the draws above make them unlikely
        // but not impossible, so compare the ranked values, which ties cannot change.
        const std::vector<std::int32_t> index = ranks_of(values);
        for (int j = 0; j < n; ++j) ASSERT_EQ(values[index[j]], values[expected[j]]) << n << " values, rank " << j;
    }
}

TEST(RankIndex, TiesGiveAPermutationInOrder) {
    std::vector<double> long_series(40000);
    // Multiplying by 7 modulo 5 cycles through 0, 2, 4, 1, 3, so the 40000 entries hold five
    // values, 8000 times apiece and never two alike side by side.
    for (std::size_t i = 0; i < long_series.size(); ++i) long_series[i] = static_cast<double>((i * 7) % 5);
    for (const std::vector<double>& values : {std::vector<double>{2, 2, 1, 3, 1, 2, 3, 3, 1, 1, 2}, long_series}) {
        const std::vector<std::int32_t> index = ranks_of(values);
        // Sorted, the index must read 0, 1, 2 and so on, which fails if a position is missing or
        // occurs twice.
        std::vector<std::int32_t> sorted = index;
        std::sort(sorted.begin(), sorted.end());
        for (int j = 0; j < static_cast<int>(values.size()); ++j) ASSERT_EQ(sorted[j], j);
        for (std::size_t j = 1; j < index.size(); ++j) ASSERT_LE(values[index[j - 1]], values[index[j]]);
        EXPECT_EQ(ranks_of(values), index) << "the same values rank the same way";
    }
    // Beyond the heap sort's sizes equal values keep the order of their positions.
    const std::vector<std::int32_t> index = ranks_of(long_series);
    // Comparing neighbours is enough: ranking has brought equal values together, so rising
    // positions from one to the next cover the whole run of equals.
    for (std::size_t j = 1; j < index.size(); ++j) {
        if (long_series[index[j - 1]] != long_series[index[j]]) continue;
        ASSERT_LT(index[j - 1], index[j]) << j;
    }
}

}  // namespace
}  // namespace surrogate
