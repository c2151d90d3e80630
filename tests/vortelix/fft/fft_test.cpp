// The fast transforms against direct Fourier sums, their round trips, the scaling
// of a cosine, the refused sizes and the order of the progress reports.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/vortelix/fft/direct_dft.h"
#include "vortelix/fft/fft.h"

namespace {

// The same count and seed give the same values on every run, so a failure can be repeated. The
// range -3 to 5 is centred on 1, not 0, which keeps the zero-frequency term well away from zero in
// the longer series.
std::vector<double> random_values(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> value(-3.0, 5.0);
    std::vector<double> out(count);
    for (double& v : out) v = value(generator);
    return out;
}

// The largest absolute difference between elements at the same index, 0 for empty vectors. The
// loop runs over the length of a, so b must be at least as long.
double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// Transforms data in place and returns the percentages in the order they were reported. The size
// handed over counts samples for a real transform but complex values for a complex one, so 16
// doubles mean 16 or 8.
std::vector<double> recorded_reports(std::vector<double>& data, bool real, int isign) {
    std::vector<double> reports;
    const fft::ProgressReport record = [&](double percent) { reports.push_back(percent); };
    const auto size = static_cast<std::int32_t>(real ? data.size() : data.size() / 2);
    if (real) {
        fft::fft_real(data, size, isign, record);
    } else {
        fft::fft_complex(data, size, isign, record);
    }
    return reports;
}

// Sizes from the smallest to a few thousand, where the direct sums stay quick.
const int sizes_for_direct_sums[] = {2, 4, 8, 16, 64, 512, 4096};

// The forward transform divides by n, so its output stays at the scale of the input and one fixed
// tolerance serves all the sizes.
TEST(FftReal, ForwardMatchesDirectSumsOnRandomSeries) {
    for (int n : sizes_for_direct_sums) {
        const std::vector<double> x = random_values(n, 17u + n);
        std::vector<double> fast = x;
        fft::fft_real(fast, n, fft::forward);
        const double error = largest_difference(fast, direct_dft::packed_half_spectrum(x));
        EXPECT_LT(error, 1e-13) << "n = " << n << ": largest difference " << error;
    }
}

TEST(FftReal, InverseMatchesDirectSumsOnRandomPackedArray) {
    for (int n : sizes_for_direct_sums) {
        const std::vector<double> packed = random_values(n, 5u + n);
        std::vector<double> fast = packed;
        fft::fft_real(fast, n, fft::inverse);
        const double error = largest_difference(fast, direct_dft::samples_of_packed(packed));
        // The inverse adds up about n terms without dividing by n, so the allowed error grows with
        // n: 2e-10 for 2 samples, about 4e-7 for 4096.
        EXPECT_LT(error, 1e-10 * n) << "n = " << n << ": largest difference " << error;
    }
}

// The array holds nn interleaved pairs, hence 2 * nn random doubles. Unlike the real transform,
// the complex one accepts a single value, so nn starts at 1.
TEST(FftComplex, BothDirectionsMatchDirectSumsOnRandomValues) {
    for (int nn : {1, 2, 4, 32, 256, 2048}) {
        const std::vector<double> z = random_values(2 * nn, 91u + nn);
        for (int isign : {fft::forward, fft::inverse}) {
            std::vector<double> fast = z;
            fft::fft_complex(fast, nn, isign);
            const double error = largest_difference(fast, direct_dft::complex_transform(z, isign));
            // Forward carries the factor 1/nn and keeps the scale of the input; inverse is a plain
            // sum whose size and rounding error grow with nn.
            const double tolerance = isign == fft::forward ? 1e-13 : 1e-11 * nn;
            EXPECT_LT(error, tolerance) << "nn = " << nn << ", isign = " << isign
                                        << ": largest difference " << error;
        }
    }
}

// Going forward and back needs no correction by the caller, because the whole scaling sits in the
// forward direction. The same n doubles serve once as n real samples and once as n / 2 complex
// values.
TEST(FftRoundTrip, ForwardThenInverseReturnsTheInputUpTo32768Doubles) {
    for (int n : {2, 4, 128, 1024, 32768}) {
        const std::vector<double> x = random_values(n, 3u + n);
        std::vector<double> real = x;
        fft::fft_real(real, n, fft::forward);
        fft::fft_real(real, n, fft::inverse);
        EXPECT_LT(largest_difference(real, x), 1e-12) << "real, n = " << n;

        std::vector<double> complex = x;
        fft::fft_complex(complex, n / 2, fft::forward);
        fft::fft_complex(complex, n / 2, fft::inverse);
        EXPECT_LT(largest_difference(complex, x), 1e-12) << "complex, n = " << n;
    }
}

// Bin k0 receives amplitude * cos(phase) and -amplitude * sin(phase) in slots 2 * k0 and 2 * k0 +
// 1, so their hypot is the amplitude whatever the phase. k0 must lie in 1 .. n/2 - 1, since slots
// 0 and 1 hold the two terms without a sine part. For n = 64, k0 = 5, offset 1, slots 10 and 11
// combine to 2.5 and slot 0 holds 2.
TEST(FftReal, CosineOfAmplitudeAGivesMagnitudeAAtItsBinAndTwiceTheMeanAtZero) {
    struct Case {
        int n, k0;
        double amplitude, phase, offset;
    };
    const Case cases[] = {
        {16, 1, 1.0, 0.0, 0.0},       {64, 5, 2.5, 0.7, 1.0},   {1024, 100, 0.3, -2.0, -4.0},
        {32768, 4000, 7.0, 1.3, 2.5}, {8, 3, 1.5, 0.25, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<double> x(c.n);
        double sum = 0;
        for (int j = 0; j < c.n; ++j) {
            x[j] = c.offset + c.amplitude * std::cos(2 * M_PI * c.k0 * j / c.n + c.phase);
            sum += x[j];
        }
        fft::fft_real(x, c.n, fft::forward);
        EXPECT_NEAR(std::hypot(x[2 * c.k0], x[2 * c.k0 + 1]), c.amplitude, 1e-12)
            << "n = " << c.n << ", k0 = " << c.k0;
        EXPECT_NEAR(x[0], 2 * sum / c.n, 1e-12) << "n = " << c.n;
        // The cosine makes a whole number of turns over the n samples, so nothing but rounding may
        // reach the other bins.
        for (int k = 1; k < c.n / 2; ++k) {
            if (k == c.k0) continue;
            ASSERT_LT(std::hypot(x[2 * k], x[2 * k + 1]), 1e-11) << "n = " << c.n << ", bin " << k;
        }
    }
}

// With n = 2 the factor 2/n is 1: 3.5 - 1.25 = 2.25 and 3.5 + 1.25 = 4.75. The inverse halves
// both, giving 1.125 + 2.375 = 3.5 and 1.125 - 2.375 = -1.25. These numbers are exact in binary,
// so the test can demand equality.
TEST(FftReal, TwoSamplesGiveTheirSumAndDifference) {
    std::vector<double> x = {3.5, -1.25};
    fft::fft_real(x, 2, fft::forward);
    EXPECT_EQ(x, (std::vector<double>{2.25, 4.75}));
    fft::fft_real(x, 2, fft::inverse);
    EXPECT_EQ(x, (std::vector<double>{3.5, -1.25}));
}

TEST(FftSizes, OnlyPowersOfTwoPass) {
    for (std::int32_t n = -2; n <= 40000; ++n) {
        bool power = false;
        // The powers listed end at 32768, which suffices while n stays below 65536; a wider range
        // of n needs a longer list. The second argument of is_power_of_two is the smallest size
        // accepted, so 1 passes with 1 and fails with 2.
        for (std::int32_t p = 1; p <= 32768; p *= 2) power = power || n == p;
        ASSERT_EQ(fft::is_power_of_two(n, 1), power) << n;
        ASSERT_EQ(fft::is_power_of_two(n, 2), power && n >= 2) << n;
    }
}

TEST(FftSizes, RefusedSizeOrShortArrayLeavesDataUntouchedAndReportsNothing) {
    struct Case {
        bool real;
        std::int32_t size;      // samples (real) or complex values (complex)
        std::size_t doubles;    // length of the array handed over
    };
    // Refusals have two grounds: a size that is no power of two or too small, and an array shorter
    // than the size needs. A complex size of 8 needs 16 doubles, so 15 are refused.
    const Case cases[] = {
        {true, 12, 12}, {true, 1, 4},  {true, 0, 4},      {true, 3, 4}, {true, 16, 15},
        {false, 12, 24}, {false, 0, 4}, {false, 6, 12}, {false, 8, 15},
    };
    for (const Case& c : cases) {
        const std::vector<double> before = random_values(c.doubles, 7);
        std::vector<double> data = before;
        std::vector<double> reports;
        const fft::ProgressReport record = [&](double percent) { reports.push_back(percent); };
        for (int isign : {fft::forward, fft::inverse}) {
            if (c.real) {
                fft::fft_real(data, c.size, isign, record);
            } else {
                fft::fft_complex(data, c.size, isign, record);
            }
        }
        EXPECT_EQ(data, before) << (c.real ? "real " : "complex ") << c.size;
        EXPECT_TRUE(reports.empty()) << (c.real ? "real " : "complex ") << c.size;
    }
}

// fft_complex as its steps read: bit reversal, then for each stage the twiddle
// recurrence q by q, each q's butterflies down the whole array, then the scaling.
std::vector<double> complex_transform_q_by_q(std::vector<double> z, int isign) {
    // Serves as the reference for exact equality, so the order of its additions and
    // multiplications is part of its meaning: regrouping a sum can change the last bit.
    const auto nn = static_cast<std::int32_t>(z.size() / 2);
    // r is i with its bits reversed, and swapping only when r > i exchanges each pair once rather
    // than twice. r counts up from the top bit: leading ones are cleared and the first zero below
    // them is set, so for nn = 8 it runs 0, 4, 2, 6, 1, 5, 3, 7.
    for (std::int32_t i = 0, r = 0; i < nn; ++i) {
        if (r > i) {
            std::swap(z[2 * i], z[2 * r]);
            std::swap(z[2 * i + 1], z[2 * r + 1]);
        }
        std::int32_t bit = nn >> 1;
        for (; bit >= 1 && (r & bit); bit >>= 1) r ^= bit;
        r |= bit;
    }
    for (std::int32_t h = 1; h < nn; h *= 2) {
        const double theta = isign * (6.283185307179586 / (2 * h));
        // wpr is cos(theta) - 1 written as -2 sin^2(theta / 2), which avoids the digits lost by
        // subtracting nearly equal numbers when theta is small.
        const double wpr = -2.0 * std::sin(0.5 * theta) * std::sin(0.5 * theta), wpi = std::sin(theta);
        double wr = 1.0, wi = 0.0;
        for (std::int32_t q = 0; q < h; ++q) {
            for (std::int32_t i = q; i < nn; i += 2 * h) {
                const std::int32_t j = i + h;
                const double tr = wr * z[2 * j] - wi * z[2 * j + 1];
                const double ti = wr * z[2 * j + 1] + wi * z[2 * j];
                z[2 * j] = z[2 * i] - tr;
                z[2 * j + 1] = z[2 * i + 1] - ti;
                z[2 * i] += tr;
                z[2 * i + 1] += ti;
            }
            // The new wi needs the wr from before this step, so it is saved before being
            // overwritten.
            const double wr_old = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + wr_old * wpi + wi;
        }
    }
    if (isign == fft::forward)
        for (double& v : z) v /= nn;
    return z;
}

// 5 + 95 s / stages before each stage s, then 100.
std::vector<double> stage_by_stage(int stages) {
    std::vector<double> reports;
    for (int s = 0; s < stages; ++s) reports.push_back(5 + 95.0 * s / stages);
    reports.push_back(100);
    return reports;
}

// 5 + 95 h / nn before the stage of half-length h = 1, 2, .. nn/2, then 100.
std::vector<double> by_half_length(std::int32_t nn) {
    std::vector<double> reports;
    // The last stage, h = nn / 2, starts at 52.5, so the bar jumps from there to 100; with
    // stage_by_stage the 15 stages are 95 / 15 apart and the last starts near 93.7.
    for (std::int32_t h = 1; h < nn; h *= 2) reports.push_back(5 + 95.0 * h / nn);
    reports.push_back(100);
    return reports;
}

// The reports of fft_real: -1 (open) first and 101 (close) last.
std::vector<double> with_box(std::vector<double> reports) {
    reports.insert(reports.begin(), -1);
    reports.push_back(101);
    return reports;
}

TEST(FftComplex, TheSameBitsAsTheStepsInTheirOwnOrder) {
    // Stages shorter and longer than a run of twiddles, up to 2^18 values.
    for (std::int32_t nn : {1, 2, 8, 512, 8192, 1 << 18}) {
        for (int isign : {fft::forward, fft::inverse}) {
            const std::vector<double> input = random_values(2 * static_cast<std::size_t>(nn), 5);
            std::vector<double> data = input;
            fft::fft_complex(data, nn, isign);
            // Compares with no tolerance: fft_complex may visit the butterflies in another order,
            // but each value must come from the same operations rounded in the same way.
            ASSERT_TRUE(data == complex_transform_q_by_q(input, isign)) << nn << " values, isign " << isign;
        }
    }
}

TEST(FftProgress, ReportsRunInStageOrderBetweenOpenAndClose) {
    struct Case {
        bool real;
        int isign;
        std::size_t doubles;
        std::vector<double> expected;
    };
    // A real transform of n samples runs on n / 2 complex values, so 16 doubles give nn = 8 and
    // stages at 16.875, 28.75 and 52.5. One complex value has no stage and reports just 100.
    // Doubles are compared exactly, so the expected values must be computed in the order 95.0 * s
    // / stages.
    const Case cases[] = {
        {true, fft::forward, 16, {-1, 5 + 95.0 / 8, 5 + 95.0 * 2 / 8, 52.5, 100, 101}},
        {true, fft::inverse, 16, {-1, 5 + 95.0 / 8, 5 + 95.0 * 2 / 8, 52.5, 100, 101}},
        {true, fft::forward, 2, {-1, 100, 101}},
        {false, fft::forward, 8, {5 + 95.0 / 4, 52.5, 100}},
        {false, fft::inverse, 2, {100}},
        // Beyond 16384 complex values the 15 stages of 32768 advance the bar evenly.
        {false, fft::forward, 65536, stage_by_stage(15)},
        {true, fft::inverse, 65536, with_box(stage_by_stage(15))},
        {true, fft::forward, 32768, with_box(by_half_length(16384))},  // the largest as before
    };
    for (const Case& c : cases) {
        std::vector<double> data = random_values(c.doubles, 11);
        EXPECT_EQ(recorded_reports(data, c.real, c.isign), c.expected)
            << (c.real ? "real" : "complex") << ", isign " << c.isign << ", " << c.doubles << " doubles";
    }
}

}  // namespace

// Comparing the whole spectrum directly would take about 2^39 terms, so a few bins are summed
// instead, each over the full 2^20 samples.
TEST(FftReal, APacketOf2To20SamplesMatchesTheDirectSumAtSampledFrequencies) {
    const std::int32_t n = 1 << 20;
    std::vector<double> x(n);
    std::uint32_t state = 2024;
    for (std::int32_t j = 0; j < n; ++j) {
        // The unsigned arithmetic wraps modulo 2^32, which makes the sequence the same on every
        // platform. The upper 24 bits divided by 2^24 give a value in [0, 1), shifted below to
        // centre on 0.
        state = state * 1664525u + 1013904223u;
        x[j] = std::sin(0.001 * j) + static_cast<double>(state >> 8) / (1 << 24) - 0.5;
    }
    std::vector<double> data = x;
    fft::fft_real(data, n, fft::forward);
    // (2/n) sum x_j e^(2 pi i jk/n), the angle taken from jk mod n so that it stays exact.
    auto direct = [&](std::int64_t k) {
        long double re = 0, im = 0;
        for (std::int64_t j = 0; j < n; ++j) {
            // j * k reaches about 2^39, hence the 64-bit indices; 32 bits would overflow before
            // the remainder is taken.
            const long double angle = 2.0L * 3.14159265358979323846264338327950288L * ((j * k) % n) / n;
            re += x[j] * std::cos(angle);
            im += x[j] * std::sin(angle);
        }
        return std::pair<double, double>(static_cast<double>(2 * re / n), static_cast<double>(2 * im / n));
    };
    // The sine turns 0.001 * 2^20 / (2 pi), about 166.9 times, so bin 166 lies beside its peak,
    // while the high bins hold mostly noise. n / 2 - 1 is the last bin with a cosine and sine
    // pair.
    for (std::int64_t k : {1, 2, 166, 1000, 65537, 262144, 500001, n / 2 - 1}) {
        const auto [re, im] = direct(k);
        EXPECT_NEAR(data[2 * k], re, 1e-11) << "bin " << k;
        EXPECT_NEAR(data[2 * k + 1], im, 1e-11) << "bin " << k;
    }
    // Slots 0 and 1 are no pair: they hold the plain sum and the sum with alternating signs, so
    // they are checked apart from the bins above.
    long double sum = 0, alternating = 0;
    for (std::int32_t j = 0; j < n; ++j) sum += x[j], alternating += (j % 2 ? -x[j] : x[j]);
    EXPECT_NEAR(data[0], static_cast<double>(2 * sum / n), 1e-12);
    EXPECT_NEAR(data[1], static_cast<double>(2 * alternating / n), 1e-12);
}
