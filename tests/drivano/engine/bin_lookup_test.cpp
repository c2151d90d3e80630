// The bin lookup against correlation_bin (the logarithm itself): at, just below
// and just above every one of the 599 edges, at the floor, and for tiny, huge and
// special doubles and a wide spread of ordinary ones.
#include "drivano/engine/internal/bin_lookup.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "drivano/engine/internal/correlation_bin.h"

namespace drivano {
namespace {

double step_by_ulps(double value, std::int64_t ulps) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(std::bit_cast<std::int64_t>(value) + ulps));
}

TEST(BinLookup, EveryEdgeIsTheFirstDoubleOfItsBin) {
    const BinLookup& lookup = BinLookup::instance();
    for (int b = 1; b < correlation_bin_count; ++b) {
        const double edge = lookup.edge(b);
        ASSERT_EQ(correlation_bin(edge), b) << "edge " << b << " = " << edge;
        ASSERT_EQ(correlation_bin(step_by_ulps(edge, -1)), b - 1) << "below edge " << b;
        if (b > 1) {
            ASSERT_LT(lookup.edge(b - 1), edge);
        }
    }
    // The edges sit where ln d2 = (b - 300) / 12.5, up to the rounding of the formula.
    EXPECT_NEAR(std::log(lookup.edge(301)), 1.0 / 12.5, 1e-12);
    EXPECT_NEAR(std::log(lookup.edge(1)), -299.0 / 12.5, 1e-12);
}

// Both lookups give the bin of correlation_bin: bin() always, regular_bin() (the
// search loops' lookup) whenever no cell is irregular.
::testing::AssertionResult bins_match(const BinLookup& lookup, double d2) {
    const int expected = correlation_bin(d2);
    if (lookup.bin(d2) != expected) {
        return ::testing::AssertionFailure() << "bin " << lookup.bin(d2) << " instead of " << expected;
    }
    if (lookup.every_cell_regular() && lookup.regular_bin(d2) != expected) {
        return ::testing::AssertionFailure() << "regular_bin " << lookup.regular_bin(d2) << " instead of " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST(BinLookup, CellsAnswerWithoutTheLogarithm) {
    // The construction hands a cell back to the logarithm where the lookup would
    // disagree with it. That keeps the bins right whatever the library does, but it
    // would also hide a wrong lookup, so almost no cell may need it (none with a
    // library log that is monotone, as a correctly rounded one is).
    EXPECT_LE(BinLookup::instance().irregular_cell_count(), 4);
}

TEST(BinLookup, NeighbourhoodOfEveryEdgeMatchesTheLogarithm) {
    const BinLookup& lookup = BinLookup::instance();
    for (int b = 1; b < correlation_bin_count; ++b) {
        for (std::int64_t ulps = -300; ulps <= 300; ++ulps) {
            const double d2 = step_by_ulps(lookup.edge(b), ulps);
            ASSERT_TRUE(bins_match(lookup, d2)) << "edge " << b << ", " << ulps << " ulps: " << d2;
        }
        // Relative steps far beyond the ulp neighbourhood.
        for (const double factor : {1.0 - 1e-9, 1.0 - 1e-12, 1.0 + 1e-12, 1.0 + 1e-9}) {
            const double d2 = lookup.edge(b) * factor;
            ASSERT_TRUE(bins_match(lookup, d2)) << "edge " << b << " times " << factor;
        }
    }
}

TEST(BinLookup, FloorTinyHugeAndSpecialValues) {
    const BinLookup& lookup = BinLookup::instance();
    const double cases[] = {
        1e-14,                                    // the floor: every zero distance
        1e-14 + 1e-30,                            // floor plus a tiny square
        std::nextafter(1e-14, 1.0),               //
        4e-11, 4.2e-11,                           // around the edge of bin 1
        0.0, -0.0,                                // ln is -inf
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        1.0, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0),  // bin 300 begins near 1
        2.4e10, 2.5e10,                           // around the edge of bin 599
        1e11, 1e300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -1.0, -1e-14, -std::numeric_limits<double>::infinity(),  // ln is NaN: bin 0
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double d2 : cases) EXPECT_TRUE(bins_match(lookup, d2)) << d2;
    EXPECT_EQ(lookup.bin(1e-14), 0);
    EXPECT_EQ(lookup.bin(std::numeric_limits<double>::infinity()), 599);
    EXPECT_EQ(lookup.bin(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(BinLookup, SpreadOfOrdinaryAndRandomBitPatterns) {
    const BinLookup& lookup = BinLookup::instance();
    std::mt19937_64 generator(2024);
    std::uniform_real_distribution<double> log_spread(-40.0, 40.0);
    for (int k = 0; k < 200000; ++k) {
        const double d2 = std::exp(log_spread(generator));
        ASSERT_TRUE(bins_match(lookup, d2)) << d2;
    }
    for (int k = 0; k < 200000; ++k) {
        const double any = std::bit_cast<double>(generator());  // NaNs, negatives, subnormals
        ASSERT_TRUE(bins_match(lookup, any)) << any;
    }
}

}  // namespace
}  // namespace drivano
