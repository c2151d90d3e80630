// The neighbour search's pair counts and their exact take-back: a search taken
// back, whole or after it was abandoned part way, leaves no count behind, also
// when the take-back runs on another set of counts than the search (the sets are
// then only right in their sum, modulo 2^32).
#include "drivano/engine/internal/point_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "drivano/engine/internal/correlation_bin.h"
#include "engine_fixtures.h"

namespace drivano {
namespace {

std::vector<double> random_series(int n) { return testing_fixtures::spread_series(n, 7, 3.0); }

Embedding embedding(const std::vector<double>& x, int m, int J, int mp) {
    return testing_fixtures::embedding_of_series(x, m, J, mp, 10);
}

std::array<std::uint32_t, correlation_bin_count> totals_of(PairCounts& counts) {
    std::array<std::uint32_t, correlation_bin_count> totals{};
    counts.move_into(totals.data());
    return totals;
}

// The histogram of the plain loop's search of point i.
std::array<std::uint32_t, correlation_bin_count> plain_histogram(const Embedding& e, std::int32_t i) {
    std::array<std::uint32_t, correlation_bin_count> totals{};
    for (std::int32_t s = 0; s < e.nref; ++s) {
        if (s != i && (s <= i - e.mp - 1 || s >= i + e.mp)) ++totals[correlation_bin(squared_distance(e, i, s, 0))];
    }
    return totals;
}

// Stops the search after a given number of blocks.
class StopAfter final : public SearchCheck {
public:
    explicit StopAfter(int blocks) : left_(blocks) {}
    bool keep_searching(std::int64_t) override { return --left_ > 0; }

private:
    int left_;
};

TEST(PointSearch, CountsEveryEligiblePairOnce) {
    const std::vector<double> x = random_series(1500);
    std::vector<double> block(search_block);
    for (const int mp : {7, 0}) {
        const Embedding e = embedding(x, 3, 2, mp);
        for (const std::int32_t i : {0, 6, 7, 8, 700, e.nref - 8, e.nref - 1}) {
            PairCounts counts;
            const SearchOutcome found = search_reference_point(e, i, counts, block.data(), nullptr);
            EXPECT_FALSE(found.abandoned);
            const auto expected = plain_histogram(e, i);
            std::int64_t eligible = 0;
            for (const std::uint32_t n : expected) eligible += n;
            EXPECT_EQ(found.counted, eligible) << "point " << i << ", mp " << mp;
            EXPECT_EQ(totals_of(counts), expected) << "point " << i << ", mp " << mp;
        }
    }
}

TEST(PointSearch, AWholeSearchTakenBackLeavesNothing) {
    const std::vector<double> x = random_series(1300);
    const Embedding e = embedding(x, 4, 3, 20);
    std::vector<double> block(search_block);
    PairCounts counts;
    // Other points' counts stay as they were.
    search_reference_point(e, 100, counts, block.data(), nullptr);
    PairCounts before = counts;
    const SearchOutcome found = search_reference_point(e, 900, counts, block.data(), nullptr);
    take_back_pairs(e, 900, found.counted, counts, block.data());
    EXPECT_EQ(totals_of(counts), totals_of(before));
}

TEST(PointSearch, AnAbandonedSearchTakenBackLeavesNothing) {
    // A lower run of five blocks (the last one short) and an upper run of four.
    const int mp = 30;
    const std::int32_t i = 4 * search_block + 46 + mp;
    const int nref = i + mp + 3 * search_block + 97;
    const std::vector<double> x = random_series(nref + 5);
    const Embedding e = embedding(x, 2, 5, mp);
    ASSERT_EQ(e.nref, nref);
    std::vector<double> block(search_block);
    // Stopped in the lower run, at the change to the upper run, and in the upper run.
    for (const int blocks : {1, 2, 4, 5, 7}) {
        PairCounts counts;
        StopAfter check(blocks);
        const SearchOutcome found = search_reference_point(e, i, counts, block.data(), &check);
        ASSERT_TRUE(found.abandoned) << blocks << " blocks";
        EXPECT_GT(found.counted, 0);
        take_back_pairs(e, i, found.counted, counts, block.data());
        const auto totals = totals_of(counts);
        for (int b = 0; b < correlation_bin_count; ++b) ASSERT_EQ(totals[b], 0u) << blocks << " blocks, bin " << b;
    }
}

TEST(PointSearch, ATakeBackOnOtherCountsIsExactInTheSum) {
    const std::vector<double> x = random_series(1200);
    const Embedding e = embedding(x, 5, 1, 3);
    std::vector<double> block(search_block);
    PairCounts searched, taken_back;
    search_reference_point(e, 40, searched, block.data(), nullptr);
    const auto kept = plain_histogram(e, 40);
    const SearchOutcome dropped = search_reference_point(e, 600, searched, block.data(), nullptr);
    take_back_pairs(e, 600, dropped.counted, taken_back, block.data());
    std::array<std::uint32_t, correlation_bin_count> sum{};
    searched.move_into(sum.data());
    taken_back.move_into(sum.data());
    EXPECT_EQ(sum, kept);
}

// Points searched together over tiles get the outcome each gets alone, whatever the
// tile (shorter than a block, not a multiple of it, wider than the series), on
// data with many equal distances (the neighbour is then the tie rule's) and
// through the window at both ends of the series.
TEST(GroupedSearch, EachPointGetsItsOwnSearchsOutcome) {
    struct Case {
        const char* what;
        testing_fixtures::Series series;
        int N, m, J, mp;
    } cases[] = {
        {"lorenz", testing_fixtures::Series::lorenz, 3000, 5, 11, 114},
        {"ties", testing_fixtures::Series::periodic, 2500, 2, 1, 3},
        {"ties, own point a candidate", testing_fixtures::Series::periodic, 1800, 3, 2, 0},
        {"no neighbour", testing_fixtures::Series::spread, 1400, 2, 1, 1},
        {"not a number", testing_fixtures::Series::with_nan, 2100, 3, 2, 4},
    };
    std::vector<double> block(search_block);
    for (const Case& c : cases) {
        const std::vector<double> x = testing_fixtures::make_series(c.series, c.N);
        const Embedding e = embedding(x, c.m, c.J, c.mp);
        const std::vector<std::int32_t> points = {0, 1, c.mp, c.mp + 1, e.nref / 2, e.nref / 2 + 3, e.nref - 2, e.nref - 1};
        PairCounts alone;
        std::vector<SearchOutcome> expected;
        for (const std::int32_t i : points) expected.push_back(search_reference_point(e, i, alone, block.data(), nullptr));
        const auto alone_totals = totals_of(alone);
        for (const std::int32_t tile : {100, search_block, 1234, candidates_per_tile(e)}) {
            PairCounts together;
            std::array<SearchCheck*, most_grouped_points> checks{};
            std::array<SearchOutcome, most_grouped_points> outcomes{};
            search_reference_points(e, points.data(), static_cast<int>(points.size()), together, block.data(),
                                    checks.data(), outcomes.data(), tile);
            for (std::size_t k = 0; k < points.size(); ++k) {
                EXPECT_EQ(outcomes[k].neighbour, expected[k].neighbour) << c.what << ", tile " << tile << ", point " << points[k];
                EXPECT_EQ(outcomes[k].counted, expected[k].counted) << c.what << ", tile " << tile << ", point " << points[k];
                EXPECT_FALSE(outcomes[k].abandoned);
            }
            EXPECT_EQ(totals_of(together), alone_totals) << c.what << ", tile " << tile;
        }
    }
}

// A point of a group whose check stops it leaves the later tiles to the others;
// what it counted is a prefix of its search, which take_back_pairs removes exactly.
TEST(GroupedSearch, AnAbandonedPointIsTakenBackExactly) {
    const std::vector<double> x = testing_fixtures::make_series(testing_fixtures::Series::lorenz, 4000);
    const Embedding e = embedding(x, 4, 7, 50);
    std::vector<double> block(search_block);
    const std::array<std::int32_t, 3> points = {10, 1900, e.nref - 30};
    PairCounts kept;
    search_reference_point(e, points[0], kept, block.data(), nullptr);
    search_reference_point(e, points[2], kept, block.data(), nullptr);
    const auto kept_totals = totals_of(kept);
    // Stopped in its lower run, next to its window, and in its upper run.
    for (const int blocks : {1, 3, 4, 6}) {
        for (const std::int32_t tile : {300, search_block, 2000}) {
            PairCounts counts;
            StopAfter stop(blocks);
            std::array<SearchCheck*, 3> checks = {nullptr, &stop, nullptr};
            std::array<SearchOutcome, 3> outcomes{};
            search_reference_points(e, points.data(), 3, counts, block.data(), checks.data(), outcomes.data(), tile);
            ASSERT_TRUE(outcomes[1].abandoned) << blocks << " blocks, tile " << tile;
            EXPECT_FALSE(outcomes[0].abandoned || outcomes[2].abandoned);
            take_back_pairs(e, points[1], outcomes[1].counted, counts, block.data());
            EXPECT_EQ(totals_of(counts), kept_totals) << blocks << " blocks, tile " << tile;
        }
    }
}

}  // namespace
}  // namespace drivano
