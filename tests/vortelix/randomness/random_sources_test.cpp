// The random sources: the platform generator, the shuffle table and its slot
// choice, and the uniform and Gaussian formulas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pseudo_random.h"
#include "vortelix/randomness/random_sources.h"

namespace {

TEST(PseudoRandom, SeedOneGivesTheCStandardSampleSequence) {
    // The first values of the C standard's sample rand() after srand(1).
    platform::PseudoRandom generator;
    generator.seed(1);
    // All ten values come from one generator in turn, so an extra or missing step anywhere shifts
    // every value after it.
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int value : expected) EXPECT_EQ(generator.next(), value);
}

TEST(PseudoRandom, StaysWithinFifteenBitsAndCoversBothEnds) {
    platform::PseudoRandom generator;
    generator.seed(12345);
    bool saw_zero = false, saw_max = false;
    // Two million draws over 32768 possible values give each about 61 hits, so an end that never
    // turns up points to the generator's range and not to chance.
    for (int i = 0; i < 2'000'000; ++i) {
        const int v = generator.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, platform::pseudo_random_max);
        saw_zero |= v == 0;
        saw_max |= v == platform::pseudo_random_max;
    }
    EXPECT_TRUE(saw_zero);
    EXPECT_TRUE(saw_max);
}

// A second, plainly written model of the sources: integer slot arithmetic and the
// table kept as ints, driven by its own generator seeded alike.
struct ReferenceSources {
    platform::PseudoRandom generator;
    std::vector<int> table;

    explicit ReferenceSources(std::uint16_t seed) {
        generator.seed(seed);
        // The order counts: 250 values are thrown away, the next 250 become entries 0 to 249, and
        // the first draw therefore starts from the 501st value.
        for (int i = 0; i < 250; ++i) generator.next();
        for (int i = 0; i < 250; ++i) table.push_back(generator.next());
    }
    double uniform_random(double low, double high) {
        // Scales 15 bits to a slot in whole numbers: 0 gives slot 0 and 32767 gives 8191750 /
        // 32768 = 249, so the index cannot pass the last entry.
        const int slot = generator.next() * 250 / 32768;
        // The entry is used before its slot is refilled, so a draw costs two generator values: one
        // for the slot, one for the refill. An entry of 0 gives low and 32767 gives high, which
        // makes the interval closed at both ends.
        const double result = table[slot] * (high - low) / 32767.0 + low;
        table[slot] = generator.next();
        return result;
    }
    int table_value() {
        const int slot = generator.next() * 250 / 32768;
        const int d = table[slot];
        table[slot] = generator.next();
        return d;
    }
    // Two table values as the high and low 15 bits of one of 2^30.
    double wide_uniform_random(double low, double high) {
        // Two statements fix which table value becomes the high half; in a single expression C++
        // would leave the order of the two calls open. The largest result is 32767 * 32768 + 32767
        // = 1073741823, the divisor below, so high itself can be reached.
        long long d = table_value() * 32768LL;
        d += table_value();
        return static_cast<double>(d) * (high - low) / 1073741823.0 + low;
    }
};

TEST(RandomSources, SeedingDiscards250ValuesThenFillsTheTableInOrder) {
    randomness::RandomSources sources;
    for (int entry : sources.table()) EXPECT_EQ(entry, 0) << "the table is zero before seeding";
    sources.seed(4711);
    const ReferenceSources reference(4711);
    for (int i = 0; i < randomness::shuffle_table_size; ++i) {
        EXPECT_EQ(sources.table()[i], reference.table[i]) << "entry " << i;
    }
}

TEST(RandomSources, UniformDrawsFollowTheTableAndSlotRule) {
    randomness::RandomSources sources;
    sources.seed(999);
    ReferenceSources reference(999);
    // The last interval is empty, yet the model still spends its two generator values on it. A
    // source that returned early there would fall out of step and fail at the next draw.
    const double intervals[][2] = {{-1.0, 1.0}, {0.0, 6.283185307179586}, {3.0, 120.0}, {-5.0, -5.0}};
    for (int i = 0; i < 4000; ++i) {
        const auto& range = intervals[i % 4];
        const double expected = reference.uniform_random(range[0], range[1]);
        ASSERT_EQ(sources.uniform_random(range[0], range[1]), expected) << "draw " << i;
    }
    // Catches a wrong refill that no later draw happened to pick up.
    for (int i = 0; i < randomness::shuffle_table_size; ++i) EXPECT_EQ(sources.table()[i], reference.table[i]);
}

TEST(RandomSources, WideDrawsTakeTwoTableValuesAsHighAndLowBits) {
    randomness::RandomSources sources;
    sources.seed(2718);
    ReferenceSources reference(2718);
    // Four intervals against a narrow draw at every third step: 4 and 3 share no factor, so each
    // interval meets both kinds of draw.
    const double intervals[][2] = {{1.0, 40000.0}, {0.0, 1.0}, {-7.5, 1e6}, {3.0, 3.0}};
    for (int i = 0; i < 4000; ++i) {
        const auto& range = intervals[i % 4];
        if (i % 3 == 0) {  // interleaved with narrow draws: one table, one generator
            ASSERT_EQ(sources.uniform_random(range[0], range[1]), reference.uniform_random(range[0], range[1]));
            continue;
        }
        const double expected = reference.wide_uniform_random(range[0], range[1]);
        ASSERT_EQ(sources.wide_uniform_random(range[0], range[1]), expected) << "draw " << i;
    }
    for (int i = 0; i < randomness::shuffle_table_size; ++i) EXPECT_EQ(sources.table()[i], reference.table[i]);
}

TEST(RandomSources, WideDrawsReachEveryWholeNumberOfARangeBeyond32768) {
    // trunc(wide_uniform_random(0, n)) for n = 40000: one narrow draw would reach only
    // 32768 of the 40000 whole numbers below n.
    randomness::RandomSources sources;
    sources.seed(404);
    const int n = 40000;
    // One slot more than n, because the interval is closed and a draw may equal n. That slot is
    // left out of the checks below, as only the single largest 30-bit value lands in it.
    std::vector<int> hits(n + 1, 0);
    for (int i = 0; i < 1'200'000; ++i) {
        const double v = sources.wide_uniform_random(0.0, n);
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, n);
        ++hits[static_cast<int>(v)];
    }
    for (int k = 0; k < n; ++k) ASSERT_GT(hits[k], 0) << k << " never drawn";
    const auto [fewest, most] = std::minmax_element(hits.begin(), hits.end() - 1);
    // With 30 hits expected, the spread is about 5.5, so the limits of 5 and 70 lie more than four
    // spreads away. The fixed seed makes the outcome repeatable.
    EXPECT_GT(*fewest, 5) << "30 expected for each";
    EXPECT_LT(*most, 70) << "30 expected for each";
}

TEST(RandomSources, UniformStaysInTheClosedIntervalAndReachesBothEnds) {
    randomness::RandomSources sources;
    sources.seed(2024);
    bool saw_low = false, saw_high = false, saw_zero = false;
    for (int i = 0; i < 3'000'000; ++i) {
        const double v = sources.uniform_random(-1.0, 1.0);
        ASSERT_GE(v, -1.0);
        ASSERT_LE(v, 1.0);
        saw_low |= v == -1.0;
        saw_high |= v == 1.0;
        saw_zero |= v == 0.0;
    }
    EXPECT_TRUE(saw_low);
    EXPECT_TRUE(saw_high);
    // The two entries nearest the middle, 16383 and 16384, give -1/32767 and +1/32767.
    EXPECT_FALSE(saw_zero) << "-1 + 2d/32767 is never 0 for a whole d";
}

TEST(RandomSources, UniformOfAnEmptyIntervalIsItsEnd) {
    randomness::RandomSources sources;
    sources.seed(7);
    // The width is 0, so whatever entry is drawn adds nothing and the end comes back exactly.
    for (double a : {0.0, -3.25, 1e6}) EXPECT_EQ(sources.uniform_random(a, a), a);
}

TEST(RandomSources, GaussianKeepsTheFirstDeviateOfTheFirstAcceptedPair) {
    randomness::RandomSources sources;
    sources.seed(31337);
    ReferenceSources reference(31337);
    for (int i = 0; i < 500; ++i) {
        double p, q, s;
        // Pairs outside the unit circle are drawn again, each costing two uniform draws. Since p
        // and q are never 0 on this interval, s stays above 0 and the logarithm and division below
        // are finite.
        do {
            p = reference.uniform_random(-1.0, 1.0);
            q = reference.uniform_random(-1.0, 1.0);
            s = p * p + q * q;
        } while (s >= 1.0);
        // A variance of 9 scales the deviate by 3. The deviate that q would give is dropped, so
        // every call begins with a new pair; a source that kept it for the next call would differ
        // from the second draw on.
        const double expected = std::sqrt(9.0) * (std::sqrt(std::log(s) * -2.0 / s) * p) + 1.5;
        ASSERT_EQ(sources.gaussian_random(1.5, 9.0), expected) << "draw " << i;
    }
}

TEST(RandomSources, GaussianOfZeroVarianceIsTheMean) {
    randomness::RandomSources sources;
    sources.seed(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(sources.gaussian_random(-2.5, 0.0), -2.5);
}

TEST(RandomSources, GaussianVarianceFourGivesStandardDeviationTwo) {
    randomness::RandomSources sources;
    sources.seed(60000);
    const int n = 200000;
    double sum = 0.0, squares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = sources.gaussian_random(10.0, 4.0);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    // Mean of the squares less the square of the mean. The standard error of the mean is 2 /
    // sqrt(200000), about 0.0045, well inside the tolerance of 0.02; taking the variance for the
    // deviation would give 4 instead of 2.
    const double variance = squares / n - mean * mean;
    EXPECT_NEAR(mean, 10.0, 0.02);
    EXPECT_NEAR(std::sqrt(variance), 2.0, 0.02);
}

TEST(RandomSources, SeededWithTheLowSixteenBitsOfTheTicks) {
    randomness::RandomSources sources;
    randomness::seed_random_sources(sources, 0x12345);
    randomness::RandomSources expected;
    expected.seed(0x2345);
    EXPECT_EQ(sources.table(), expected.table());
    // Equal tables alone say nothing about where the generators stand; equal draws, which also use
    // new generator values, show that they agree too.
    EXPECT_EQ(sources.uniform_random(0.0, 1.0), expected.uniform_random(0.0, 1.0));
    EXPECT_EQ(sources.gaussian_random(0.0, 1.0), expected.gaussian_random(0.0, 1.0));

    randomness::seed_random_sources(sources, 0x12346);
    EXPECT_NE(sources.table(), expected.table()) << "a key pressed one tick later gives another sequence";
}

}  // namespace
