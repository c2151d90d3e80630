// The block distance routines (scalar, SSE2, AVX and AVX-512 where the processor has them)
// against squared_distance, bit for bit: every run length around the register
// widths, delays of 0 and more, and values whose sum depends on the order of the
// additions.
#include "drivano/engine/internal/distance_block.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine_fixtures.h"

namespace drivano {
namespace {

using testing_fixtures::embedding_of_series;

// Magnitudes over twelve decades: a change of the summation order or a fused
// multiply-add changes the last bits.
std::vector<double> wild_series(int n) { return testing_fixtures::spread_series(n, 99, 6.0); }

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(DistanceBlock, EveryRoutineMatchesTheScalarDistanceBitForBit) {
    const std::vector<double> x = wild_series(700);
    struct Shape {
        int m, J;
    } shapes[] = {{1, 1}, {2, 0}, {3, 1}, {5, 11}, {10, 7}, {17, 3}};
    const int counts[] = {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100};
    for (const DistanceRoutine routine :
         {DistanceRoutine::scalar, DistanceRoutine::sse2, DistanceRoutine::avx, DistanceRoutine::avx512}) {
        if (!distance_routine_available(routine)) continue;
        for (const Shape& shape : shapes) {
            const Embedding e = embedding_of_series(x, shape.m, shape.J);
            for (const int count : counts) {
                const int i = 37, first = 5;
                std::vector<double> out(count + 1, -1.0);
                const double low = squared_distances_with(routine, e, i, first, count, out.data());
                double expected_low = initial_best;
                for (int n = 0; n < count; ++n) {
                    ASSERT_TRUE(same_bits(out[n], squared_distance(e, i, first + n, 0)))
                        << "routine " << static_cast<int>(routine) << ", m " << shape.m << ", J " << shape.J
                        << ", count " << count << ", candidate " << n;
                    if (out[n] < expected_low) expected_low = out[n];
                }
                EXPECT_TRUE(same_bits(low, expected_low)) << "smallest distance, routine " << static_cast<int>(routine)
                                                          << ", m " << shape.m << ", count " << count;
                EXPECT_EQ(out[count], -1.0) << "written past the run";

                std::vector<double> along(count + 1, -1.0);
                squared_distances_along_with(routine, e, 3, 200, count, along.data());
                for (int t = 0; t < count; ++t) {
                    ASSERT_TRUE(same_bits(along[t], squared_distance(e, 3, 200, t)))
                        << "along, routine " << static_cast<int>(routine) << ", m " << shape.m << ", step " << t;
                }
                EXPECT_EQ(along[count], -1.0) << "written past the steps";
            }
        }
    }
}

TEST(DistanceBlock, NotANumberStaysNotANumberAndIsNeverTheSmallest) {
    std::vector<double> x = wild_series(64);
    x[20] = NAN;
    const Embedding e = embedding_of_series(x, 3, 2);
    std::vector<double> out(40);
    const double low = squared_distances_to_run(e, 0, 0, 40, out.data());
    double expected_low = initial_best;
    for (int n = 0; n < 40; ++n) {
        EXPECT_EQ(std::isnan(out[n]), std::isnan(squared_distance(e, 0, n, 0))) << n;
        if (out[n] < expected_low) expected_low = out[n];
    }
    EXPECT_FALSE(std::isnan(low));
    EXPECT_EQ(low, expected_low);

    // A run of nothing but NaN has no smallest distance.
    std::vector<double> all_nan(64, NAN);
    EXPECT_EQ(squared_distances_to_run(embedding_of_series(all_nan, 2, 1), 0, 0, 40, out.data()), initial_best);
}

TEST(DistanceBlock, NextEqualFindsEachEqualValueInTurn) {
    // Equal values at the edges of the four-value steps and in the tail.
    std::vector<double> d2(23);
    for (std::size_t k = 0; k < d2.size(); ++k) d2[k] = 1.0 + static_cast<double>(k);
    for (const int at : {0, 3, 4, 7, 8, 20, 22}) d2[at] = 0.5;
    std::vector<std::ptrdiff_t> found;
    for (std::ptrdiff_t k = next_equal(d2.data(), 0, 23, 0.5); k < 23; k = next_equal(d2.data(), k + 1, 23, 0.5)) {
        found.push_back(k);
    }
    EXPECT_EQ(found, (std::vector<std::ptrdiff_t>{0, 3, 4, 7, 8, 20, 22}));

    struct Case {
        double value;
        std::ptrdiff_t from, count, expected;
    } cases[] = {
        {0.25, 0, 23, 23},  // absent
        {0.5, 9, 20, 20},   // only beyond the count
        {0.5, 5, 5, 5},     // nothing to search
        {NAN, 0, 23, 23},   // NaN equals nothing
        {1.0 + 21, 0, 23, 21},
        {-0.0, 0, 23, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_equal(d2.data(), c.from, c.count, c.value), c.expected)
            << c.value << " from " << c.from << " below " << c.count;
    }
    d2[13] = 0.0;
    EXPECT_EQ(next_equal(d2.data(), 0, 23, -0.0), 13) << "-0 equals +0, as the search's == has it";
}

}  // namespace
}  // namespace drivano
