// The spectrum and its measures against direct sums from their definitions,
// and the transform sizes.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/random_series.h"
#include "tests/vortelix/fft/direct_dft.h"
#include "vortelix/fft/transform_size.h"
#include "vortelix/spectrum/frequency_measures.h"
#include "vortelix/spectrum/spectrum.h"

namespace {

// Magnitudes and powers of the mean-removed series zero-padded to `size`, from
// its packed half spectrum by direct sums: M_k = |X_k| for k >= 1, and M_0 from
// the zero-frequency and Nyquist terms together.
std::vector<double> direct_spectrum(const std::vector<double>& x, int size) {
    // Returns `size` values in the layout of Spectrum::values: magnitudes in the first half,
    // powers in the second. `size` must be even and no smaller than the series, which is copied
    // into a vector of that length.
    long double mean = 0;
    for (double v : x) mean += v;
    mean /= x.size();
    // The mean comes from the real points alone and is taken off before padding, so the padding
    // stays at zero and adds no step of its own.
    std::vector<double> centred(size, 0.0);
    for (std::size_t j = 0; j < x.size(); ++j) centred[j] = static_cast<double>(x[j] - mean);
    const std::vector<double> packed = direct_dft::packed_half_spectrum(centred);
    std::vector<double> out(size);
    for (int k = 0; k < size / 2; ++k) {
        const double magnitude = std::hypot(packed[2 * k], packed[2 * k + 1]);
        out[k] = magnitude;
        // The power of a bin is half its squared magnitude, the mean square of a cosine with that
        // amplitude: 2.5 gives 3.125.
        out[size / 2 + k] = magnitude * magnitude / 2;
    }
    return out;
}

std::vector<double> random_series(int n, unsigned seed) { return test_support::gaussian_series(n, seed, 3.0, 2.0); }

TEST(Spectrum, MatchesDirectSumsForPaddedAndUnpaddedSeries) {
    // 1000 points are padded with 24 zeros, 1024 need none and 37 grow to 64.
    for (int n : {1000, 1024, 37}) {
        const int size = fft::power_of_two_not_below(n);
        const std::vector<double> x = random_series(n, n);
        const spectrum::Spectrum s = spectrum::compute_spectrum(x, size);
        ASSERT_EQ(s.size(), size);
        const std::vector<double> expected = direct_spectrum(x, size);
        double largest = 0;
        for (int k = 0; k < size; ++k) largest = std::max(largest, std::abs(s.values[k] - expected[k]));
        EXPECT_LT(largest, 1e-13) << "n = " << n << ": largest difference " << largest;

        // The expected maxima leave out entry 0, which mixes the zero-frequency and Nyquist terms.
        // The start value lies below any magnitude or power, so bin 1 replaces it.
        double max_magnitude = -9e9, max_power = -9e9;
        for (int k = 1; k < size / 2; ++k) {
            max_magnitude = std::max(max_magnitude, expected[k]);
            max_power = std::max(max_power, expected[size / 2 + k]);
        }
        EXPECT_NEAR(s.maximum_magnitude, max_magnitude, 1e-13);
        EXPECT_NEAR(s.maximum_power, max_power, 1e-13);
    }
}

TEST(Spectrum, CosinePeaksAtItsBinWithAmplitudeAndHalfItsSquare) {
    const int n = 1024, bin = 37;
    const double amplitude = 2.5;
    std::vector<double> x(n);
    // Exactly 37 cycles fit into the series, so the cosine falls into a single bin. The offset 4.0
    // has to vanish with the mean, and the phase 0.4 must not change the magnitude.
    for (int j = 0; j < n; ++j) x[j] = 4.0 + amplitude * std::cos(2 * M_PI * bin * j / n + 0.4);
    const spectrum::Spectrum s = spectrum::compute_spectrum(x, n);
    EXPECT_NEAR(s.magnitudes()[bin], amplitude, 1e-12);
    EXPECT_NEAR(s.powers()[bin], amplitude * amplitude / 2, 1e-12);
    EXPECT_NEAR(s.maximum_magnitude, amplitude, 1e-12);
    EXPECT_NEAR(s.maximum_power, amplitude * amplitude / 2, 1e-12);
    EXPECT_NEAR(s.magnitudes()[0], 0.0, 1e-12) << "mean removed";
    for (const spectrum::BinMeasures& m : {s.magnitude_measures, s.power_measures}) {
        EXPECT_EQ(m.mean_bin, bin);
        EXPECT_EQ(m.median_bin, bin);
    }
}

// The mean bin is the centroid, the sum of k * v over the sum of v, rounded to the nearest bin.
// The median bin is the first whose running sum reaches half the total: for {1, 0, 0, 2} the sum
// stays at 1, below 1.5, until entry 3. A block without weight has neither.
TEST(BinMeasures, CentroidRoundsAndMedianIsFirstToReachHalf) {
    struct Case {
        std::vector<double> block;
        std::optional<int> mean, median;
    };
    const Case cases[] = {
        {{0, 0, 1, 0}, 2, 2},
        {{1, 1, 1, 1}, 2, 1},           // centroid 1.5 rounds up; 1 + 1 reaches half
        {{1, 0, 0, 2}, 2, 3},           // centroid 2.0
        {{3, 0, 0, 1}, 1, 0},           // centroid 0.75
        {{5, 0, 0, 0}, 0, 0},           // all weight in entry 0
        {{0, 0, 0, 0}, std::nullopt, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spectrum::mean_bin(c.block), c.mean) << ::testing::PrintToString(c.block);
        EXPECT_EQ(spectrum::median_bin(c.block), c.median) << ::testing::PrintToString(c.block);
    }
}

TEST(Spectrum, ConstantAndAlternatingSeriesHaveNoFiniteMeanPeriod) {
    // With the mean removed before padding, all 128 inputs are exactly zero, so the values can be
    // compared with 0.0 without a tolerance.
    const spectrum::Spectrum flat = spectrum::compute_spectrum(std::vector<double>(100, 7.5), 128);
    for (double v : flat.values) ASSERT_EQ(v, 0.0);
    EXPECT_FALSE(flat.power_measures.mean_bin);
    EXPECT_FALSE(flat.magnitude_measures.median_bin);
    EXPECT_FALSE(spectrum::frequency_measures(flat.power_measures, 10.0, 128).mean_period);

    // A power-of-two series alternating between two values: its Nyquist term lands
    // in entry 0, so the mean bin is 0 and the mean frequency 0 Hz.
    std::vector<double> alternating(64);
    for (int j = 0; j < 64; ++j) alternating[j] = j % 2 ? 1.0 : 3.0;
    const spectrum::Spectrum s = spectrum::compute_spectrum(alternating, 64);
    EXPECT_EQ(s.power_measures.mean_bin, 0);
    const spectrum::FrequencyMeasures m = spectrum::frequency_measures(s.power_measures, 10.0, 64);
    EXPECT_EQ(m.mean_frequency, 0.0);
    // The period is the rate divided by the mean frequency, so a frequency of 0 Hz has to give an
    // empty result, not an infinite one.
    EXPECT_FALSE(m.mean_period);
}

// One bin is rate / size wide, and the mean period in samples comes down to size / bin. For bin 10
// of 1024 that is 102.4, rounded to 102; 8 / 3 = 2.67 rounds up to 3. The last case needs the
// 32-bit period, as 32768 is one more than a signed 16-bit value can hold.
TEST(FrequencyMeasures, BinsTimesResolutionAndRoundedPeriod) {
    struct Case {
        spectrum::BinMeasures bins;
        double rate;
        int size;
        double mean_frequency, median_frequency;
        std::optional<std::int32_t> period;
    };
    const Case cases[] = {
        {{10, 12}, 100.0, 1024, 100.0 / 1024 * 10, 100.0 / 1024 * 12, 102},   // 102.4
        {{3, 3}, 1.0, 8, 3.0 / 8, 3.0 / 8, 3},                                // 2.67
        {{1, 1}, 1.0, 32768, 1.0 / 32768, 1.0 / 32768, 32768},                // 32768.5
    };
    for (const Case& c : cases) {
        const spectrum::FrequencyMeasures m = spectrum::frequency_measures(c.bins, c.rate, c.size);
        EXPECT_DOUBLE_EQ(m.resolution, c.rate / c.size);
        EXPECT_DOUBLE_EQ(*m.mean_frequency, c.mean_frequency);
        EXPECT_DOUBLE_EQ(*m.median_frequency, c.median_frequency);
        EXPECT_EQ(m.mean_period, c.period);
    }
}

// Results stop at 2 to the 23rd, 8388608. Beyond that the size is smaller than the argument, as
// for 8388609, so a caller cannot count on the whole series fitting.
TEST(TransformSize, SmallestPowerOfTwoNotBelowAtMost2To23) {
    const std::pair<int, int> cases[] = {{1, 1},       {2, 2},         {3, 4},        {1000, 1024},
                                         {1024, 1024}, {1025, 2048},   {16384, 16384}, {16385, 32768},
                                         {32767, 32768}, {32769, 65536}, {1000000, 1048576},
                                         {8388608, 8388608}, {8388609, 8388608}, {20000000, 8388608}};
    for (auto [n, size] : cases) EXPECT_EQ(fft::power_of_two_not_below(n), size) << n;
}

}  // namespace
