// The pair counting routines (scalar, and the vector estimate where the processor
// has it) against correlation_bin, the logarithm itself: around every edge, for
// special doubles inside otherwise ordinary groups, for a wide spread of values and
// random bit patterns; the estimate's distance from the exact position, so that the
// doubt margin is not what keeps the bins right by luck; and the counts and their
// take-back.
#include "drivano/engine/internal/pair_counts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "drivano/engine/internal/correlation_bin.h"

namespace drivano {
namespace {

constexpr BinRoutine all_routines[] = {BinRoutine::scalar, BinRoutine::avx512};

const char* name_of(BinRoutine routine) {
    switch (routine) {
        case BinRoutine::scalar: return "scalar";
        case BinRoutine::avx512: return "avx512";
    }
    return "?";
}

double step_by_ulps(double value, std::int64_t ulps) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(std::bit_cast<std::int64_t>(value) + ulps));
}

// The bins of `d2` by the routine, each against correlation_bin.
void expect_exact_bins(BinRoutine routine, const std::vector<double>& d2, const char* what) {
    std::vector<int> bin(d2.size() + 1, -7);
    bins_with(routine, d2.data(), static_cast<int>(d2.size()), bin.data());
    for (std::size_t k = 0; k < d2.size(); ++k) {
        ASSERT_EQ(bin[k], correlation_bin(d2[k]))
            << name_of(routine) << ", " << what << ", value " << k << " = " << d2[k] << " (bits "
            << std::hex << std::bit_cast<std::uint64_t>(d2[k]) << ")";
    }
    EXPECT_EQ(bin[d2.size()], -7) << "written past the values";
}

TEST(PairCounts, TheScalarRoutineIsAlwaysThere) { EXPECT_TRUE(bin_routine_available(BinRoutine::scalar)); }

TEST(PairCounts, EveryRoutineGivesTheExactBinAroundEveryEdge) {
    std::vector<double> d2;
    for (int b = 1; b < correlation_bin_count; ++b) {
        const double edge = BinLookup::instance().edge(b);
        for (std::int64_t ulps = -300; ulps <= 300; ++ulps) d2.push_back(step_by_ulps(edge, ulps));
        for (const double factor : {1.0 - 2e-3, 1.0 - 1e-4, 1.0 - 1e-9, 1.0 + 1e-9, 1.0 + 1e-4, 1.0 + 2e-3}) {
            d2.push_back(edge * factor);
        }
    }
    for (const BinRoutine routine : all_routines) {
        if (bin_routine_available(routine)) expect_exact_bins(routine, d2, "edges");
    }
}

TEST(PairCounts, SpecialValuesAnywhereInAGroup) {
    const double specials[] = {
        1e-14, 0.0, -0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
        2.4e10, 2.5e10, 1e11, 1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
        -1.0, -1e-14, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        // A NaN whose high word is that of +inf: only the low word tells them apart.
        std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),
    };
    for (const BinRoutine routine : all_routines) {
        if (!bin_routine_available(routine)) continue;
        for (const double special : specials) {
            // Each position of a 16-value group, and the tail after it.
            for (int at = 0; at < 19; ++at) {
                std::vector<double> d2(19, 0.37);
                d2[at] = special;
                expect_exact_bins(routine, d2, "special value in a group");
            }
        }
    }
}

TEST(PairCounts, SpreadOfOrdinaryValuesAndRandomBitPatterns) {
    std::mt19937_64 generator(77);
    std::uniform_real_distribution<double> log_spread(-40.0, 40.0);
    std::vector<double> ordinary(300000), any(300000);
    for (double& d : ordinary) d = std::exp(log_spread(generator));
    for (double& d : any) d = std::bit_cast<double>(generator());  // NaNs, negatives, subnormals
    for (const BinRoutine routine : all_routines) {
        if (!bin_routine_available(routine)) continue;
        expect_exact_bins(routine, ordinary, "spread");
        expect_exact_bins(routine, any, "bit patterns");
    }
}

// The estimate keeps well inside the margin for every high word of the bins'
// range (every fifth mantissa pattern of each exponent, with the low word empty
// and full): the exact bins above do not hang on the margin being just wide enough.
TEST(PairCounts, EstimatesStayWellInsideTheDoubtMargin) {
    std::vector<double> d2;
    for (std::uint64_t exponent = 1023 - 40; exponent <= 1023 + 40; ++exponent) {
        for (std::uint64_t mantissa = 0; mantissa < (1u << 20); mantissa += 5) {
            const std::uint64_t high = exponent << 20 | mantissa;
            d2.push_back(std::bit_cast<double>(high << 32));
            d2.push_back(std::bit_cast<double>(high << 32 | 0xFFFFFFFFu));
        }
    }
    std::vector<float> position(d2.size());
    for (const BinRoutine routine : {BinRoutine::avx512}) {
        if (!bin_routine_available(routine)) continue;
        bin_positions_with(routine, d2.data(), static_cast<int>(d2.size()), position.data());
        double worst = 0.0;
        for (std::size_t k = 0; k < d2.size(); ++k) {
            worst = std::max(worst, std::abs(position[k] - (12.5 * std::log(d2[k]) + 300.0)));
        }
        EXPECT_LT(worst, bin_doubt_margin / 4.0) << name_of(routine);
    }
}

std::array<std::uint32_t, correlation_bin_count> totals_of(PairCounts& counts) {
    std::array<std::uint32_t, correlation_bin_count> totals{};
    counts.move_into(totals.data());
    return totals;
}

TEST(PairCounts, CountsAndTakesBackEveryRunLength) {
    std::mt19937_64 generator(5);
    std::uniform_real_distribution<double> log_spread(-30.0, 30.0);
    std::vector<double> d2(300);
    // Slowly changing values, as the distances of a smooth series: long runs in one bin.
    for (std::size_t k = 0; k < d2.size(); ++k) d2[k] = std::exp(std::sin(k * 0.01) * 20.0 + log_spread(generator) * 0.01);
    for (const BinRoutine routine : all_routines) {
        if (!bin_routine_available(routine)) continue;
        for (const int n : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 256, 300}) {
            std::array<std::uint32_t, correlation_bin_count> expected{};
            for (int k = 0; k < n; ++k) ++expected[correlation_bin(d2[k])];
            PairCounts counts;
            count_pairs_with(routine, d2.data(), n, counts, count_one);
            EXPECT_EQ(totals_of(counts), expected) << name_of(routine) << ", " << n << " values";

            // Counted twice and taken back once: once is left.
            count_pairs_with(routine, d2.data(), n, counts, count_one);
            count_pairs_with(routine, d2.data(), n, counts, count_one);
            count_pairs_with(routine, d2.data(), n, counts, take_back_one);
            EXPECT_EQ(totals_of(counts), expected) << name_of(routine) << ", taken back, " << n << " values";
        }
    }
}


// A bin of a long series holds more than 2^32 pairs, and a set of counts that only
// took back (another thread counted) holds a negative share: both survive the
// folding into 64-bit totals. The copies are filled as if 2^30 - 512 pairs of one
// bin had been counted (or taken back) block by block, five times over.
TEST(PairCounts, MoreThanTwoToTheThirtyTwoPairsInABinAndNegativeShares) {
    const std::vector<double> d2(512, 1.0);  // bin 300
    const int bin = correlation_bin(1.0);
    const std::uint32_t earlier = PairCounts::most_unfolded - 512;
    PairCounts counted, taken;
    for (int round = 0; round < 5; ++round) {
        counted.make_room(static_cast<int>(earlier));
        counted.count[bin] += earlier;
        count_pairs(d2.data(), 512, counted, count_one);
        taken.make_room(static_cast<int>(earlier));
        taken.count[bin] -= earlier;
        count_pairs(d2.data(), 512, taken, take_back_one);
    }
    std::array<std::int64_t, correlation_bin_count> totals{};
    counted.move_into(totals.data());
    EXPECT_EQ(totals[bin], std::int64_t{5} << 30);
    taken.move_into(totals.data());
    EXPECT_EQ(totals[bin], 0);
    std::array<double, correlation_bin_count> state{};
    count_pairs(d2.data(), 512, counted, count_one);
    counted.move_into(state.data());
    EXPECT_EQ(state[bin], 512.0);
}

}  // namespace
}  // namespace drivano
