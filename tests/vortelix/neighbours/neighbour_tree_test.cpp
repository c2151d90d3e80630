// The k-d tree's nearest neighbours against a scan of every pair: same index and
// distance for every point, over series with distinct values and with many ties,
// delays, dimensions and exclusion windows up to one that leaves no candidate.
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/random_series.h"
#include "tests/vortelix/neighbours/direct_neighbours.h"
#include "vortelix/neighbours/neighbour_tree.h"

namespace {

std::vector<double> random_series(int n, unsigned seed) { return test_support::gaussian_series(n, seed); }

// Values on a coarse grid: distances tie all the time.
std::vector<double> quantised_series(int n, unsigned seed) {
    std::vector<double> x = random_series(n, seed);
    for (double& v : x) v = std::round(v * 2);
    return x;
}

// A slow sine with a little noise: the closest points are the neighbours in time.
std::vector<double> smooth_series(int n) {
    std::vector<double> x = random_series(n, 9);
    for (int t = 0; t < n; ++t) x[t] = std::sin(0.05 * t) + 0.01 * x[t];
    return x;
}

struct Case {
    const char* name;
    std::vector<double> series;
    int dimension;
    int delay;
    int mean_period;
};

TEST(NeighbourTree, FindsThePlainScansNeighbourForEveryPointWithOrWithoutABound) {
    const Case cases[] = {
        {"noise m1", random_series(700, 1), 1, 1, 0},
        {"noise m3 J2 mp5", random_series(700, 2), 3, 2, 5},
        {"ties m2 mp1", quantised_series(600, 3), 2, 1, 1},
        {"ties m4 J3 mp0", quantised_series(600, 4), 4, 3, 0},
        {"smooth m2 J7 mp40", smooth_series(900), 2, 7, 40},
        {"smooth m6 J5 mp125", smooth_series(900), 6, 5, 125},
        {"few points", random_series(12, 5), 2, 1, 3},
    };
    for (const Case& c : cases) {
        const auto count = static_cast<std::int32_t>(c.series.size()) - (c.dimension - 1) * c.delay;
        const neighbours::NeighbourTree tree({c.series, c.dimension, c.delay, count});
        int mismatches = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const direct_neighbours::Pair expected = direct_neighbours::nearest(c.series, c.dimension, c.delay, count, i,
                                                                                c.mean_period);
            const std::optional<neighbours::Neighbour> found = tree.nearest(i, c.mean_period);
            const bool same = found ? expected.index == found->index && expected.distance == found->distance
                                    : expected.index < 0;
            // Bounded, the search finds the same neighbour when it lies closer than the bound.
            const double bound = 0.25;
            const std::optional<neighbours::Neighbour> near = tree.nearest(i, c.mean_period, bound);
            const bool same_below = expected.index >= 0 && expected.distance < bound
                                        ? near && near->index == expected.index && near->distance == expected.distance
                                        : !near;
            if (!same_below && ++mismatches <= 3) ADD_FAILURE() << c.name << ", point " << i << " below " << bound;
            if (!same && ++mismatches <= 3) {
                ADD_FAILURE() << c.name << ", point " << i << ": expected " << expected.index << " at "
                              << expected.distance << ", got " << (found ? found->index : -1) << " at "
                              << (found ? found->distance : 0.0);
            }
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}

TEST(NeighbourTree, AWindowCoveringEveryPointLeavesNoNeighbour) {
    const std::vector<double> x = random_series(20, 6);
    const neighbours::NeighbourTree tree({x, 1, 1, 20});
    // The window [i - 20, i + 19] holds all 20 points for every i.
    for (std::int32_t i = 0; i < 20; ++i) EXPECT_FALSE(tree.nearest(i, 20)) << i;
    // A gap of exactly mp above i is allowed: point 0 may take point 19 at mp 19.
    ASSERT_TRUE(tree.nearest(0, 19));
    EXPECT_EQ(tree.nearest(0, 19)->index, 19);
    EXPECT_FALSE(tree.nearest(20, 0)) << "an index outside the vectors";
}

TEST(NeighbourTree, EqualVectorsAreNeighboursAtDistanceZero) {
    const std::vector<double> x(50, 3.0);
    const neighbours::NeighbourTree tree({x, 3, 2, 46});
    const std::optional<neighbours::Neighbour> r = tree.nearest(10, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->index, 0) << "ties go to the smaller index";
    EXPECT_EQ(r->distance, 0.0);
}

}  // namespace
