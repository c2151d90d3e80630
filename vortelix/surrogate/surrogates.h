// The kinds of surrogate data sets: randomised versions of the first N values of a
// series that keep some of its properties and destroy the rest.
//
//   1 sequence-randomized   the same values in a random cyclic order
//   2 phase-randomized      the same Fourier magnitudes with random phases
//   3 ... windowed          as 2, after tapering by a half-sine window
//   4 Gaussian-scaled       a Gaussian series in the data's rank order is phase-
//                           randomised; the data's own values are then put into
//                           the rank order of the result
//   5 iterated amplitude-   the data's values with nearly the data's Fourier
//     adjusted              magnitudes, by imposing the two in turn
//                           (iterated_surrogate.h)
//
// Kinds 2 to 4 work in one array of 2P doubles, P the smallest power of two not
// below N, holding P complex values interleaved (real part at 2k, imaginary part at
// 2k + 1) for fft_complex: forward scaled by 1/P, inverse unscaled, so the
// surrogate keeps the scale of the data. Kind 4 also keeps its intermediate series
// in it, in the first N and the last N doubles (from B = 2P - N on; B >= N, so they
// never overlap). N is at most 2^24, so the array holds at most 2^25 doubles
// (256 MB); ranks are 32-bit positions.
//
// Every kind returns a new array of N values and leaves the data as it is, so a
// caller can keep the current series until the surrogate is safely written. The
// random sources advance: repeated runs give different surrogates.
//
// Pure: no drawing, keys or files. The caller follows the long steps through a
// SurrogateProgress (the workbench shows status and progress boxes there).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vortelix/randomness/random_sources.h"

namespace surrogate {

enum class SurrogateKind : int {
    sequence_randomized = 1,
    phase_randomized = 2,
    phase_randomized_windowed = 3,
    gaussian_scaled = 4,
    iterated_amplitude_adjusted = 5,  // iterated_surrogate.h
};

// The most points a surrogate is made of, so that P is at most 2^24; longer
// series are refused by the caller.
inline constexpr int largest_surrogate_points = 16777216;

// Whether a surrogate can be made of this many points in use (2 .. 2^24).
bool surrogate_points_allowed(int points);

// P: the smallest power of two not below N.
std::int32_t surrogate_transform_size(int points);

// The most bytes the kind holds at once for N points (its work, rank and result
// arrays), for the caller to weigh against the memory at hand.
std::uint64_t surrogate_memory_bytes(SurrogateKind kind, int points);

// Observes the long steps; every call has an empty default.
class SurrogateProgress {
public:
    virtual ~SurrogateProgress() = default;
    // Around each of the two transforms of kinds 2 to 4 (direction +1, then -1),
    // with P, and the percentages fft_complex reports in between.
    virtual void transform_begins(int /*direction*/, std::int32_t /*complex_points*/) {}
    virtual void transform_progress(double /*percent*/) {}
    virtual void transform_ends(int /*direction*/, std::int32_t /*complex_points*/) {}
    // Around the ranking before and after the transforms of kind 4, and round the
    // preparation of kind 5.
    virtual void ranking_begins() {}
    virtual void ranking_ends() {}
    // Before each iteration of kind 5 (1 .. the cap), and once after the last.
    virtual void iteration(int /*number*/, int /*cap*/) {}
    virtual void iterations_end() {}
    // Asked between two iterations of kind 5: true stops the iterations there.
    virtual bool stop_requested() { return false; }
};

// X[k] = |X[k]| (cos phi + i sin phi), phi = uniform_random(0, 2 pi), for k = 1 .. P/2 - 1
// in increasing k; then X[P - k] = conj(X[k]). X[0] (the mean) and X[P/2] (the
// Nyquist term) are left, so the mean is kept and the inverse transform is real.
// Nothing changes for P = 2.
void randomize_phases(std::span<double> work, std::int32_t complex_points, randomness::RandomSources& sources);

// The most points whose shuffle draws each partner with uniform_random. Its 32768
// values would put the partners of a longer series on a grid about N / 32768 apart,
// so longer series draw them with wide_uniform_random (2^30 values).
inline constexpr int largest_narrow_shuffle_points = 32768;

// The partner of step i of the shuffle of N points: j = trunc(draw(i + 1, N)) clamped
// to N - 1, so i + 1 <= j <= N - 1; the draw is uniform_random up to
// largest_narrow_shuffle_points, wide_uniform_random above.
int shuffle_partner(int i, int points, randomness::RandomSources& sources);

// Kind 1: for i = 0 .. N - 2, exchange x[i] with x[shuffle_partner(i, N)]. The
// partner always lies after i, so every value moves: a random cyclic permutation
// (not a uniform one; the last place is slightly favoured, as a draw of exactly N is
// clamped).
std::vector<double> sequence_randomized(std::span<const double> data, randomness::RandomSources& sources);

// Kinds 2 and 3. Windowed: x[i] * sin(i pi / N) before the transform (so the first
// value becomes 0), and X[1], the lowest non-zero frequency, halved before the
// phases are randomised. The result is not divided by the window.
std::vector<double> phase_randomized(std::span<const double> data, bool windowed, randomness::RandomSources& sources,
                                     SurrogateProgress& progress);

// Kind 4: exactly the data's values, in the rank order of a phase-randomised
// Gaussian series of the data's mean and (population) variance that had the data's
// rank order.
std::vector<double> gaussian_scaled(std::span<const double> data, randomness::RandomSources& sources,
                                    SurrogateProgress& progress);

// The surrogate of the given kind of the N values given (2 <= N <= 2^24).
std::vector<double> make_surrogate(SurrogateKind kind, std::span<const double> data, randomness::RandomSources& sources,
                                   SurrogateProgress& progress);

}  // namespace surrogate
