// The four surrogate kinds, checked for the properties that make them surrogates,
// against direct Fourier sums.
#include "vortelix/surrogate/surrogates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "tests/support/seeded_sources.h"
#include "tests/vortelix/fft/direct_dft.h"
#include "vortelix/fft/fft.h"
#include "vortelix/surrogate/iterated_surrogate.h"
#include "vortelix/surrogate/surrogate_name.h"

namespace surrogate {
namespace {

using test_support::seeded_sources;

// A series with structure at several scales: two sines, a trend and noise.
std::vector<double> test_series(int n, std::uint16_t seed = 11) {
    // The noise comes from sources made afresh from the seed, so a test's data does not depend on
    // which tests ran before it.
    randomness::RandomSources sources = seeded_sources(seed);
    std::vector<double> x(n);
    // The sines have periods of about 90 and 7 samples, the trend adds 0.002 per sample, and the
    // noise takes one Gaussian draw per value.
    for (int i = 0; i < n; ++i)
        x[i] = 3.0 * std::sin(0.07 * i) + std::cos(0.9 * i + 0.3) + 0.002 * i + sources.gaussian_random(0.5, 0.25);
    return x;
}

// |sum_j x_j e^(-2 pi i jk/n)|, k = 0 .. n-1, by direct summation.
std::vector<double> dft_magnitudes(const std::vector<double>& x) {
    // Slots 2j and 2j + 1 hold the real and imaginary part of value j. The imaginary slots stay 0
    // because the series is real.
    const std::size_t n = x.size();
    std::vector<double> interleaved(2 * n, 0.0);
    for (std::size_t j = 0; j < n; ++j) interleaved[2 * j] = x[j];
    // Nothing is divided by n here, so bin 0 is the sum of the values rather than their mean, and
    // rounding errors grow with n. Tolerances for these magnitudes have to allow for that.
    const std::vector<double> sums = direct_dft::complex_transform(interleaved, -1);  // unscaled
    std::vector<double> magnitudes(n);
    for (std::size_t k = 0; k < n; ++k) magnitudes[k] = std::hypot(sums[2 * k], sums[2 * k + 1]);
    return magnitudes;
}

// An empty series would give 0 / 0, so callers pass at least one value.
double mean_of(const std::vector<double>& x) { return std::accumulate(x.begin(), x.end(), 0.0) / x.size(); }

// One static observer is shared by the tests that do not look at progress. It is handed out by
// mutable reference because the surrogate functions report through it while they run.
SurrogateProgress& silent() {
    static SurrogateProgress progress;
    return progress;
}

TEST(SurrogateSize, SmallestPowerOfTwoNotBelowN) {
    struct Case {
        int points;
        std::int32_t size;
    };
    // The table sits on the edges: a power of two maps to itself (1024 gives 1024), and one point
    // more doubles the size (1025 gives 2048). The last row is the largest length that is allowed
    // at all.
    const Case cases[] = {{2, 2},         {3, 4},         {4, 4},          {5, 8},
                          {1000, 1024},   {1024, 1024},   {1025, 2048},    {16383, 16384},
                          {16384, 16384}, {16385, 32768}, {1000000, 1048576}, {8388609, 16777216},
                          {16777216, 16777216}};
    for (const Case& c : cases) EXPECT_EQ(surrogate_transform_size(c.points), c.size) << c.points;
    // Below 65537 the result is checked for each length against plain doubling. For n = 5, p goes
    // 1, 2, 4, 8 and stops at 8, the first value not below n.
    for (int n = 2; n <= 65536; ++n) {
        std::int32_t p = 1;
        while (p < n) p *= 2;
        ASSERT_EQ(surrogate_transform_size(n), p) << n;
    }
}

TEST(SurrogateSize, PointsAllowed) {
    // The range is 2 to 16777216 points, both ends included. 16384 and 16385 are tried as
    // neighbours because the transform size doubles between them, and that step must not act as a
    // limit.
    EXPECT_FALSE(surrogate_points_allowed(1));
    EXPECT_TRUE(surrogate_points_allowed(2));
    EXPECT_TRUE(surrogate_points_allowed(16384));
    EXPECT_TRUE(surrogate_points_allowed(16385));
    EXPECT_TRUE(surrogate_points_allowed(1000000));
    EXPECT_TRUE(surrogate_points_allowed(16777216));
    EXPECT_FALSE(surrogate_points_allowed(16777217));
}

TEST(SurrogateName, SixCharactersThenSAndTheKind) {
    struct Case {
        const char* root;
        int kind;
        const char* name;
    };
    // The root is cut to six characters before the suffix goes on, so LORENZS1 loses its old S1
    // and becomes LORENZS2 instead of growing. A shorter root is kept whole, an empty one leaves
    // just the suffix, and a kind that is not a single digit, such as 12 or -1, is written as 0.
    const Case cases[] = {{"LORENZ", 1, "LORENZS1"}, {"AB", 1, "ABS1"},       {"ABCDEFGH", 3, "ABCDEFS3"},
                          {"LORENZS1", 2, "LORENZS2"}, {"LORENZS2", 2, "LORENZS2"}, {"X", 4, "XS4"},
                          {"", 2, "S2"},             {"HENON", 12, "HENONS0"},   {"HENON", -1, "HENONS0"}};
    for (const Case& c : cases) EXPECT_EQ(surrogate_root(c.root, c.kind), c.name) << c.root;
}

TEST(SequenceRandomized, ACyclicPermutationThatMovesEveryValue) {
    // The lengths run from the smallest possible shuffle to 40000, which lies beyond the 32768
    // values of one narrow draw, so both ways of choosing a partner are exercised.
    for (int n : {2, 3, 10, 1000, 16384, 40000}) {
        for (std::uint16_t seed : {1, 500, 65535}) {
            // Each label equals its own index, so after the shuffle the value at a place tells
            // where it came from. Doubles hold these integers exactly, which makes plain equality
            // a fair test.
            std::vector<double> labels(n);
            std::iota(labels.begin(), labels.end(), 0.0);
            randomness::RandomSources sources = seeded_sources(seed);
            const std::vector<double> shuffled = sequence_randomized(labels, sources);
            ASSERT_EQ(shuffled.size(), labels.size());
            std::vector<double> sorted = shuffled;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, labels) << n << " points: a permutation";
            // A single cycle through two or more places cannot leave a value where it was, so one
            // fixed point is enough to disprove the cycle.
            for (int i = 0; i < n; ++i) ASSERT_NE(shuffled[i], i) << n << " points: value " << i << " stayed";
            // Following the permutation from 0 visits every place: one cycle.
            int place = 0, steps = 0;
            // With shuffled = {2, 0, 1} the walk goes 0, 2, 1, 0 and ends after 3 steps. A shorter
            // cycle returns to 0 early and gives steps below n. The bound on steps ends the loop
            // at n + 1 if the walk never gets back to 0.
            do {
                place = static_cast<int>(shuffled[place]);
                ++steps;
            } while (place != 0 && steps <= n);
            EXPECT_EQ(steps, n) << n << " points: one cycle";
        }
    }
}

TEST(SequenceRandomized, Beyond32768PointsEveryLaterPlaceCanBeAPartner) {
    // One narrow draw takes 32768 values: at 40000 points the partners of a step
    // would skip about one place in five.
    struct Case {
        int points, step;
    };
    // The first two rows have 39999 and 34999 later places, more than one narrow draw can tell
    // apart. The third is a late step of a long series with 999 places left, and the last has a
    // single possible partner, 39999.
    const Case cases[] = {{40000, 0}, {40000, 5000}, {1000000, 999000}, {40000, 39998}};
    randomness::RandomSources sources = seeded_sources(77);
    for (const Case& c : cases) {
        const int places = c.points - c.step - 1;  // i + 1 .. N - 1
        std::vector<int> hits(places, 0);
        // With about 30 expected hits per place, a uniform draw misses a given place with
        // probability near e^-30, so even over 39999 places a miss by bad luck is negligible. The
        // extra 100 draws matter when few places are left.
        for (int draw = 0; draw < 30 * places + 100; ++draw) {
            const int j = shuffle_partner(c.step, c.points, sources);
            // The two range checks must come before the count below, since j - step - 1 is used as
            // an index into hits. They are ASSERTs so that a bad partner stops the test before it
            // writes outside the vector.
            ASSERT_GT(j, c.step);
            ASSERT_LT(j, c.points);
            ++hits[j - c.step - 1];
        }
        for (int k = 0; k < places; ++k) ASSERT_GT(hits[k], 0) << "offset " << k + 1 << " of step " << c.step;
    }
}

TEST(SequenceRandomized, TwoValuesAreAlwaysExchanged) {
    // With two points there is one step, and its partner must lie after place 0. That leaves place
    // 1, so the result cannot depend on the seed.
    for (std::uint16_t seed = 0; seed < 50; ++seed) {
        randomness::RandomSources sources = seeded_sources(seed);
        EXPECT_EQ(sequence_randomized(std::vector<double>{1.5, -2.0}, sources), (std::vector<double>{-2.0, 1.5}));
    }
}

// FNV-1a over the bytes of the values: a fingerprint of a whole surrogate.
std::uint64_t fingerprint(const std::vector<double>& x) {
    // The starting value and the multiplier below are the standard 64-bit FNV constants. The
    // product wraps modulo 2^64, which is defined for unsigned arithmetic and is part of the hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (double v : x) {
        unsigned char bytes[sizeof v];
        // Copying the bytes reads the exact representation of the double, so a change in the last
        // bit, or 0.0 against -0.0, alters the hash. The result also depends on the byte order of
        // the machine.
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

TEST(SequenceRandomized, UpTo32768PointsTheSameShuffleAsEver) {
    // Fingerprints of shuffles made before long series drew their partners more
    // finely: every surrogate of up to 32768 points stays the same file.
    struct Case {
        int points;
        std::uint16_t seed;
        std::uint64_t fingerprint;
    };
    // The hashes cover the values as well as their order, so they hold just for test_series with
    // its default seed. Changing that function, or a sine that rounds differently, changes them
    // even if the shuffle is the same. 32768 is the longest length the promise covers.
    const Case cases[] = {{16384, 5, 0x9bd271d6598d3538ull}, {32768, 6, 0x592f6e4a5fa8ee9dull}};
    for (const Case& c : cases) {
        randomness::RandomSources sources = seeded_sources(c.seed);
        const std::vector<double> shuffled = sequence_randomized(test_series(c.points), sources);
        EXPECT_EQ(fingerprint(shuffled), c.fingerprint) << std::hex << fingerprint(shuffled) << " at " << std::dec << c.points;
        // The twin starts from the same seed and skips N - 1 draws, 16383 for 16384 points. If the
        // shuffle took one draw more or less, the next values of the two generators would differ,
        // and so would whatever is made from the same sources afterwards.
        randomness::RandomSources twin = seeded_sources(c.seed);
        for (int step = 0; step + 1 < c.points; ++step) twin.uniform_random(0, 1);
        EXPECT_EQ(sources.uniform_random(0, 1), twin.uniform_random(0, 1)) << "one draw per step";
    }
}

TEST(RandomizePhases, KeepsMagnitudesMeanAndNyquistAndMirrorsTheConjugates) {
    const std::int32_t p = 16;
    std::vector<double> work(2 * p);
    // The input is deliberately not conjugate symmetric, so the mirrored upper half checked below
    // has to be written by randomize_phases and cannot have been there already.
    for (int i = 0; i < 2 * p; ++i) work[i] = std::sin(1.3 * i) + 0.1 * i;
    const std::vector<double> before = work;
    randomness::RandomSources sources = seeded_sources(8), twin = seeded_sources(8);
    randomize_phases(work, p, sources);
    // Bin k sits at slots 2k and 2k + 1. Bin 0 carries the mean, and bin P/2 = 8 starts at slot
    // 16, which is p itself. Both must be real in the spectrum of a real series, so turning their
    // phase would break the inverse.
    EXPECT_EQ(work[0], before[0]);
    EXPECT_EQ(work[1], before[1]);
    EXPECT_EQ(work[p], before[p]);
    EXPECT_EQ(work[p + 1], before[p + 1]);
    for (int k = 1; k < p / 2; ++k) {
        EXPECT_NEAR(std::hypot(work[2 * k], work[2 * k + 1]), std::hypot(before[2 * k], before[2 * k + 1]), 1e-12);
        // The twin repeats the draws in bin order, so this loop also pins that bin k uses the k-th
        // draw.
        const double phi = twin.uniform_random(0.0, 6.283185307179586);
        // The draw replaces the old phase and is not added to it. It lies between 0 and 2 pi while
        // atan2 answers between -pi and pi, so remainder folds it: a draw of 4.0 is compared as
        // about -2.283.
        EXPECT_NEAR(std::atan2(work[2 * k + 1], work[2 * k]), std::remainder(phi, 2 * M_PI), 1e-9) << "bin " << k;
        // Bin P - k must be the conjugate of bin k for the inverse transform to be real. For k = 3
        // that is bin 13, at slots 26 and 27.
        EXPECT_EQ(work[2 * (p - k)], work[2 * k]);
        EXPECT_EQ(work[2 * (p - k) + 1], -work[2 * k + 1]);
    }
    EXPECT_EQ(sources.uniform_random(0, 1), twin.uniform_random(0, 1)) << "one draw per bin below P/2";

    // P = 2 has just bin 0 and the Nyquist bin, with none between them to randomise.
    std::vector<double> two = {1.0, 2.0, 3.0, 4.0};
    randomize_phases(two, 2, sources);
    EXPECT_EQ(two, (std::vector<double>{1.0, 2.0, 3.0, 4.0})) << "P = 2 changes nothing";
}

TEST(PhaseRandomized, SameMeanAndFourierMagnitudesForNEqualToP) {
    // These lengths are powers of two, so nothing is padded and bin k of the surrogate can be
    // compared directly with bin k of the data.
    for (int n : {8, 64, 512}) {
        const std::vector<double> data = test_series(n);
        randomness::RandomSources sources = seeded_sources(21);
        const std::vector<double> s = phase_randomized(data, false, sources, silent());
        ASSERT_EQ(s.size(), data.size());
        // The mean is bin 0 divided by n, and that bin keeps its value.
        EXPECT_NEAR(mean_of(s), mean_of(data), 1e-12);
        const std::vector<double> expected = dft_magnitudes(data), got = dft_magnitudes(s);
        double worst = 0.0;
        for (int k = 0; k < n; ++k) worst = std::max(worst, std::fabs(got[k] - expected[k]));
        // The bound grows with n because the sums are unscaled.
        EXPECT_LT(worst, 1e-9 * n) << n << " points: largest magnitude error " << worst;
        double moved = 0.0;
        // Without this check a function that handed back its input would pass everything above.
        for (int i = 0; i < n; ++i) moved = std::max(moved, std::fabs(s[i] - data[i]));
        EXPECT_GT(moved, 0.1) << "the phases were randomised";
    }
}

TEST(PhaseRandomized, TwoPointsComeBackUnchanged) {
    randomness::RandomSources sources = seeded_sources(5);
    // P is 2 here, so no phase is drawn and the data goes through a forward and an inverse
    // transform unaltered except for rounding.
    const std::vector<double> s = phase_randomized(std::vector<double>{3.0, -1.0}, false, sources, silent());
    EXPECT_NEAR(s[0], 3.0, 1e-15);
    EXPECT_NEAR(s[1], -1.0, 1e-15);
}

TEST(PhaseRandomized, NBelowPIsPaddedWithZerosAndGivesNValues) {
    // 1000 values padded to 1024 with zeros: only the first 1000 come back.
    const std::vector<double> data = test_series(1000);
    randomness::RandomSources sources = seeded_sources(6);
    const std::vector<double> s = phase_randomized(data, false, sources, silent());
    EXPECT_EQ(s.size(), 1000u);
    // Padding changes the spectrum and cutting back to 1000 values changes it again, so the
    // magnitudes no longer match the data and the check is limited to length and finite values.
    for (double v : s) ASSERT_TRUE(std::isfinite(v));
}

TEST(PhaseRandomizedWindowed, TheFirstValueIsWindowedToZeroWhateverItWas) {
    // The window is sin(i pi / n), which is 0 at i = 0, so even 1e6 in the first place is
    // multiplied away. Both runs use the same seed and therefore the same phases, which leaves
    // that value as the one difference between them.
    std::vector<double> data = test_series(256), other = data;
    other[0] = 1e6;
    randomness::RandomSources sources = seeded_sources(77), twin = seeded_sources(77);
    const std::vector<double> a = phase_randomized(data, true, sources, silent());
    const std::vector<double> b = phase_randomized(other, true, twin, silent());
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(a[i], b[i], 1e-9) << i;
}

TEST(PhaseRandomizedWindowed, MagnitudesOfTheWindowedSeriesWithTheLowestFrequencyHalved) {
    const int n = 128;
    const std::vector<double> data = test_series(n);
    std::vector<double> windowed(n);
    // The window rises from 0 at i = 0 to 1 at i = 64. With n = 128 no padding follows, so its
    // bins line up with those of the surrogate.
    for (int i = 0; i < n; ++i) windowed[i] = std::sin(i * M_PI / n) * data[i];
    randomness::RandomSources sources = seeded_sources(13);
    const std::vector<double> s = phase_randomized(data, true, sources, silent());
    const std::vector<double> expected = dft_magnitudes(windowed), got = dft_magnitudes(s);
    for (int k = 0; k < n; ++k) {
        // Bins 1 and n - 1 = 127 are the two conjugate halves of the lowest frequency. Both have
        // to be halved together or the series would no longer be real.
        const double factor = k == 1 || k == n - 1 ? 0.5 : 1.0;
        EXPECT_NEAR(got[k], factor * expected[k], 1e-9) << "bin " << k;
    }
}

TEST(GaussianScaled, ExactlyTheDataValuesInANewOrder) {
    // 1024 fills its transform exactly, while 1025 is padded to 2048. The lengths 2 and 3 check
    // that ranking works with hardly any values.
    for (int n : {2, 3, 1000, 1024, 1025, 16384}) {
        const std::vector<double> data = test_series(n, static_cast<std::uint16_t>(n));
        randomness::RandomSources sources = seeded_sources(31);
        const std::vector<double> s = gaussian_scaled(data, sources, silent());
        std::vector<double> sorted_data = data, sorted_s = s;
        std::sort(sorted_data.begin(), sorted_data.end());
        std::sort(sorted_s.begin(), sorted_s.end());
        // The comparison is exact because the surrogate must reuse the data's own doubles, not
        // values close to them.
        EXPECT_EQ(sorted_s, sorted_data) << n << " points";
        // Two or three values can come back in their old order by chance, so a new order is
        // demanded just from the long series.
        if (n >= 1000) {
            EXPECT_NE(s, data) << n << " points: reordered";
        }
    }
}

TEST(GaussianScaled, RepeatedAndEqualValuesKeepTheirMultiset) {
    std::vector<double> repeated(300);
    // The values cycle through 0, 2, 4, 1, 3, so each occurs 60 times. Ties in the ranking must
    // not lose or duplicate one. The second series is a single value 64 times, with no spread at
    // all to scale by.
    for (int i = 0; i < 300; ++i) repeated[i] = (i * 7) % 5;
    const std::vector<double> equal(64, 0.1);
    for (const std::vector<double>& data : {repeated, equal}) {
        randomness::RandomSources sources = seeded_sources(2);
        std::vector<double> s = gaussian_scaled(data, sources, silent()), sorted = data;
        std::sort(s.begin(), s.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(s, sorted);
    }
}

// |X[k]| of the forward (scaled) transform of x, N a power of two.
std::vector<double> fft_magnitudes(const std::vector<double>& x) {
    // The transform works in place on z and is given the number of complex points, half the length
    // of the vector. At 32768 points direct sums would need about 10^9 terms, which is why the
    // library's own FFT serves as the measure here.
    const auto n = static_cast<std::int32_t>(x.size());
    std::vector<double> z(2 * x.size(), 0.0);
    for (std::size_t j = 0; j < x.size(); ++j) z[2 * j] = x[j];
    fft::fft_complex(z, n, fft::forward);
    std::vector<double> magnitudes(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) magnitudes[k] = std::hypot(z[2 * k], z[2 * k + 1]);
    return magnitudes;
}

std::vector<double> sorted(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x;
}

TEST(LongSurrogates, BeyondSixteenThousandPointsEachKindKeepsWhatDefinesIt) {
    enum class Keeps { values, magnitudes, windowed_magnitudes };
    struct Case {
        SurrogateKind kind;
        int points;
        Keeps keeps;
    };
    // 32768 = P: magnitudes comparable bin by bin; 40000 < P = 65536: padded.
    const Case cases[] = {
        {SurrogateKind::sequence_randomized, 40000, Keeps::values},
        {SurrogateKind::phase_randomized, 32768, Keeps::magnitudes},
        {SurrogateKind::phase_randomized_windowed, 32768, Keeps::windowed_magnitudes},
        {SurrogateKind::gaussian_scaled, 40000, Keeps::values},
        {SurrogateKind::iterated_amplitude_adjusted, 40000, Keeps::values},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::vector<double> data = test_series(c.points, 3);
        randomness::RandomSources sources = seeded_sources(17);
        // The iterated kind is called directly because it takes one more argument and returns a
        // result whose values member is the series. The other kinds go through make_surrogate.
        const std::vector<double> s =
            c.kind == SurrogateKind::iterated_amplitude_adjusted
                ? iterated_amplitude_adjusted(data, sources, silent(), 4).values
                : make_surrogate(c.kind, data, sources, silent());
        ASSERT_EQ(s.size(), data.size());
        EXPECT_NE(s, data);
        if (c.keeps == Keeps::values) {
            EXPECT_EQ(sorted(s), sorted(data)) << "the data's own values";
            // The kinds that keep values use 40000 points, which is not a power of two, so they
            // must leave before fft_magnitudes is called.
            continue;
        }
        std::vector<double> reference = data;
        if (c.keeps == Keeps::windowed_magnitudes)
            for (int i = 0; i < c.points; ++i) reference[i] *= std::sin(i * M_PI / c.points);
        const std::vector<double> expected = fft_magnitudes(reference), got = fft_magnitudes(s);
        double worst = 0.0;
        for (int k = 0; k < c.points; ++k) {
            // The windowed kind halves the lowest frequency, which shows in bin 1 and its mirror
            // at P - 1.
            const bool halved = c.keeps == Keeps::windowed_magnitudes && (k == 1 || k == c.points - 1);
            worst = std::max(worst, std::fabs(got[k] - (halved ? 0.5 : 1.0) * expected[k]));
        }
        // The forward transform is scaled, so this bound need not grow with the length as it does
        // for the direct sums.
        EXPECT_LT(worst, 1e-10) << "largest magnitude error";
    }
}

// Records what the observer is told.
struct RecordingProgress final : SurrogateProgress {
    // Begin, end and ranking calls share one list so that their order can be checked. Percentages
    // are kept apart, since they would bury that order.
    std::vector<std::string> events;
    std::vector<double> percents;
    void transform_begins(int direction, std::int32_t p) override {
        events.push_back("begin " + std::to_string(direction) + " " + std::to_string(p));
    }
    void transform_progress(double percent) override { percents.push_back(percent); }
    void transform_ends(int direction, std::int32_t p) override {
        events.push_back("end " + std::to_string(direction) + " " + std::to_string(p));
    }
    void ranking_begins() override { events.push_back("ranking"); }
    void ranking_ends() override { events.push_back("ranked"); }
};

TEST(SurrogateProgressReports, TwoTransformsOfPPointsAndTheRankingAroundThem) {
    const std::vector<double> data = test_series(1000);
    struct Case {
        SurrogateKind kind;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {SurrogateKind::sequence_randomized, {}},
        {SurrogateKind::phase_randomized, {"begin 1 1024", "end 1 1024", "begin -1 1024", "end -1 1024"}},
        {SurrogateKind::phase_randomized_windowed, {"begin 1 1024", "end 1 1024", "begin -1 1024", "end -1 1024"}},
        {SurrogateKind::gaussian_scaled,
         {"ranking", "ranked", "begin 1 1024", "end 1 1024", "begin -1 1024", "end -1 1024", "ranking", "ranked"}},
    };
    for (const Case& c : cases) {
        RecordingProgress progress;
        randomness::RandomSources sources = seeded_sources(1);
        EXPECT_EQ(make_surrogate(c.kind, data, sources, progress).size(), 1000u);
        EXPECT_EQ(progress.events, c.events) << static_cast<int>(c.kind);
        // A shuffle makes no transform and so reports no percentages. The ranking adds none
        // either: the Gaussian kind has the same 22 as the phase kinds.
        if (!c.events.empty()) {
            // Each transform: 5 + 95 h / P for h = 1 .. P/2, then 100.
            ASSERT_EQ(progress.percents.size(), 2u * 11u);
            // Here h doubles from 1 to 512, which makes ten reports for P = 1024. Index 9 is the
            // last of them, 5 + 95 * 512 / 1024 = 52.5, and index 10 is the closing 100.
            EXPECT_DOUBLE_EQ(progress.percents[9], 52.5);
            EXPECT_EQ(progress.percents[10], 100.0);
        }
    }
}

}  // namespace
}  // namespace surrogate
