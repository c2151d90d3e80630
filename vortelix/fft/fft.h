// The two in-place fast Fourier transforms of the workbench: a radix-2
// decimation-in-time transform of complex values and a transform of real samples
// that packs the half spectrum into the same array.
//
// Scaling: the forward transform (isign = +1) is divided by the number of complex
// values, the inverse (isign = -1) is not scaled, so forward then inverse returns
// the input, and the forward real transform of A cos(2 pi k0 j / n + phi) has the
// magnitude A at bin k0.
//
//   fft_complex, forward: X_k = (1/nn) sum_j z_j e^(+2 pi i jk/nn)
//                inverse: z_j =        sum_k X_k e^(-2 pi i jk/nn)
//   Complex value k sits in data[2k] (real part) and data[2k+1] (imaginary part).
//
//   fft_real, forward, with all sums over j = 0 .. n-1:
//     data[0]        = (2/n) sum x_j                 twice the mean
//     data[1]        = (2/n) sum x_j (-1)^j          the Nyquist term
//     data[2k], [2k+1] = (2/n) sum x_j cos(2 pi jk/n), (2/n) sum x_j sin(2 pi jk/n)
//                      for k = 1 .. n/2 - 1
//   fft_real, inverse, of a packed array P:
//     x_j = P0/2 + (P1/2)(-1)^j + sum_k (P_2k cos(2 pi jk/n) + P_2k+1 sin(2 pi jk/n))
//
// Pure: no drawing, keys or files. Progress goes to the caller's report, which the
// workbench points at its progress box:
//   fft_complex reports 5 + 95 h/nn before the stage of half-length h (h = 1, 2, 4,
//   ... nn/2), then 100; it opens and closes nothing. Beyond
//   geometric_progress_limit complex values, where the later stages would leave the
//   bar standing for seconds, it reports 5 + 95 s/S before stage s = 0 .. S - 1
//   (S = log2 nn stages, each as long as the others) instead.
//   fft_real reports -1 (open) first and 101 (close) last, around the reports of
//   the fft_complex call inside it.
// The twiddle factors come from a trigonometric recurrence seeded by two calls of
// sin per stage; there are no tables and no work arrays (a stage holds the twiddles
// of one run of 256 butterflies on the stack while it works through the array).
//
// A size that is not a power of two (or an array shorter than the size asks for)
// leaves the array untouched and reports nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace fft {

inline constexpr int forward = +1;
inline constexpr int inverse = -1;

// The largest transform, in complex values, whose progress follows the half-length
// of its stages (the 32768 doubles of the longest transform the workbench once made).
inline constexpr std::int32_t geometric_progress_limit = 16384;

// Receives the percentages described above; may be empty.
using ProgressReport = std::function<void(double percent)>;

// Whether n is a power of two not below `smallest` (1 for fft_complex's count of
// complex values, 2 for fft_real's count of samples).
bool is_power_of_two(std::int32_t n, std::int32_t smallest);

// In-place complex transform of nn complex values held in 2 nn doubles.
void fft_complex(std::span<double> data, std::int32_t nn, int isign,
                 const ProgressReport& report = {});

// In-place real transform of n samples (n a power of two, at least 2).
void fft_real(std::span<double> data, std::int32_t n, int isign,
              const ProgressReport& report = {});

}  // namespace fft
