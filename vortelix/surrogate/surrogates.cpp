/*
 * Computes the surrogates, with make_surrogate choosing the routine for a kind. The shuffle works
 * directly on a copy of the data; the phase-randomised and Gaussian-scaled kinds load a
 * SurrogateWork, pass it through randomize_through_transforms and read the real parts back. In
 * gaussian_scaled the one work array holds several series in turn, so the order of its loops
 * matters. The random sources are shared with the caller and are drawn from in a fixed order, so
 * adding or moving a draw changes the surrogates that follow.
 */
#include "vortelix/surrogate/surrogates.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "vortelix/fft/fft.h"
#include "vortelix/fft/transform_size.h"
#include "vortelix/surrogate/iterated_surrogate.h"
#include "vortelix/surrogate/rank_index.h"
#include "vortelix/surrogate/surrogate_work.h"

namespace surrogate {

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

void transform(SurrogateWork& work, int direction, SurrogateProgress& progress) {
    fft::fft_complex(work.values, work.complex_points, direction,
                     [&progress](double percent) { progress.transform_progress(percent); });
}

// The forward transform, then the phases randomised (after `prepare`, if any) and
// the inverse transform, each announced to the observer.
template <typename Prepare>
void randomize_through_transforms(SurrogateWork& work, randomness::RandomSources& sources, SurrogateProgress& progress,
                                  Prepare prepare) {
    progress.transform_begins(fft::forward, work.complex_points);
    transform(work, fft::forward, progress);
    progress.transform_ends(fft::forward, work.complex_points);

    progress.transform_begins(fft::inverse, work.complex_points);
    // The preparation has to come before the phases, because randomize_phases reads the magnitudes
    // it leaves and mirrors them into the upper half.
    prepare(work);
    randomize_phases(work.values, work.complex_points, sources);
    transform(work, fft::inverse, progress);
    progress.transform_ends(fft::inverse, work.complex_points);
}

std::vector<double> real_parts(SurrogateWork& work, int points) {
    std::vector<double> result(static_cast<std::size_t>(points));
    // The spectrum is conjugate-symmetric, so the imaginary parts hold only rounding and are
    // dropped. So are the values past N: for N = 1000 and P = 1024, the last 24.
    for (int i = 0; i < points; ++i) result[i] = work.re(i);
    return result;
}

}  // namespace

bool surrogate_points_allowed(int points) { return points >= 2 && points <= largest_surrogate_points; }

std::int32_t surrogate_transform_size(int points) {
    return fft::power_of_two_not_below(points, largest_surrogate_points);
}

std::uint64_t surrogate_memory_bytes(SurrogateKind kind, int points) {
    // A negative count would become a huge unsigned number without the clamp.
    const std::uint64_t n = static_cast<std::uint64_t>(std::max(points, 0));
    const std::uint64_t p = static_cast<std::uint64_t>(surrogate_transform_size(points));
    const std::uint64_t value = sizeof(double), rank = sizeof(std::int32_t);
    const std::uint64_t work = 2 * p * value;
    // Counted for short series too, though the heap sort takes no pairs, so the total is an upper
    // bound there.
    const std::uint64_t ranking = n * sizeof(std::pair<double, std::int32_t>);  // rank_index's pairs
    switch (kind) {
        case SurrogateKind::sequence_randomized:
            return n * value;  // the shuffled copy
        case SurrogateKind::phase_randomized:
        case SurrogateKind::phase_randomized_windowed:
            // For N = 1000, P is 1024 and this gives 16384 + 16000 = 32384 bytes.
            return work + 2 * n * value;  // the (windowed) copy and the result
        case SurrogateKind::gaussian_scaled:
            return work + 2 * n * rank + n * value + ranking;
        case SurrogateKind::iterated_amplitude_adjusted:
            // The data's magnitudes (P values), three rank arrays, and the sorted
            // data, the current and the adjusted series.
            return work + p * value + 3 * n * rank + 3 * n * value + ranking;
    }
    return 0;
}

void randomize_phases(std::span<double> work, std::int32_t complex_points, randomness::RandomSources& sources) {
    assert(work.size() >= 2 * static_cast<std::size_t>(complex_points) && "2P doubles");
    // For P = 8, half is 4: k = 1, 2, 3 get new phases and are mirrored into 7, 6, 5, while X[0]
    // and X[4] stay as they are.
    const std::int32_t half = complex_points / 2;
    for (std::int32_t k = 1; k < half; ++k) {
        const double magnitude = std::sqrt(work[2 * k] * work[2 * k] + work[2 * k + 1] * work[2 * k + 1]);
        const double phase = sources.uniform_random(0.0, two_pi);
        work[2 * k] = magnitude * std::cos(phase);
        work[2 * k + 1] = magnitude * std::sin(phase);
    }
    for (std::int32_t k = 1; k < half; ++k) {
        work[2 * (complex_points - k)] = work[2 * k];
        work[2 * (complex_points - k) + 1] = -work[2 * k + 1];
    }
}

int shuffle_partner(int i, int points, randomness::RandomSources& sources) {
    const double drawn = points > largest_narrow_shuffle_points ? sources.wide_uniform_random(i + 1, points)
                                                                : sources.uniform_random(i + 1, points);
    const int j = static_cast<int>(drawn);
    // With N = 5 and i = 1 the draw lies in 2 .. 5: 3.7 gives place 3, and exactly 5 would index
    // past the end, so it becomes 4. The caller keeps i below N - 1, where a partner after i still
    // exists.
    return j > points - 1 ? points - 1 : j;
}

std::vector<double> sequence_randomized(std::span<const double> data, randomness::RandomSources& sources) {
    std::vector<double> x(data.begin(), data.end());
    const int n = static_cast<int>(x.size());
    // Place i is final after its step, since later steps touch only places after it. An empty or
    // one-value series passes through unchanged.
    for (int i = 0; i + 1 < n; ++i) std::swap(x[i], x[shuffle_partner(i, n, sources)]);
    return x;
}

std::vector<double> phase_randomized(std::span<const double> data, bool windowed, randomness::RandomSources& sources,
                                     SurrogateProgress& progress) {
    const int n = static_cast<int>(data.size());
    assert(surrogate_points_allowed(n) && "2 .. 2^24 points");
    SurrogateWork work(n);
    std::vector<double> x(data.begin(), data.end());
    if (windowed)
        for (int i = 0; i < n; ++i) x[i] = std::sin(i * pi / n) * x[i];
    // The array starts zero-filled, so the places from N to P - 1 are the zero padding the
    // transform needs.
    load_complex(work, x);
    randomize_through_transforms(work, sources, progress, [windowed](SurrogateWork& w) {
        if (!windowed) return;
        // Halving X[1] alone is enough for P > 2: randomize_phases keeps the halved magnitude and
        // copies it into X[P - 1].
        w.re(1) *= 0.5;
        w.im(1) *= 0.5;
    });
    return real_parts(work, n);
}

std::vector<double> gaussian_scaled(std::span<const double> data, randomness::RandomSources& sources,
                                    SurrogateProgress& progress) {
    const int n = static_cast<int>(data.size());
    assert(surrogate_points_allowed(n) && "2 .. 2^24 points");
    SurrogateWork work(n);
    std::vector<double>& w = work.values;
    // For N = 5, P is 8 and B = 16 - 5 = 11; for N = P = 8, B is 8 and the two areas just meet.
    const std::size_t b = w.size() - static_cast<std::size_t>(n);  // start of the last N doubles
    std::vector<std::int32_t> data_rank(n, 0), reference_rank(n, 0);
    const std::span<double> first_n(w.data(), static_cast<std::size_t>(n));

    progress.ranking_begins();
    double sum = 0.0, sum_of_squares = 0.0;
    for (double v : data) {
        sum += v;
        sum_of_squares += v * v;
    }
    const double mean = sum / n;
    // Equal values can leave a variance a rounding below zero; its square root
    // would make the reference all NaN.
    const double variance = std::max(sum_of_squares / n - mean * mean, 0.0);
    rank_index(data, data_rank);
    for (int i = 0; i < n; ++i) w[i] = sources.gaussian_random(mean, variance);
    rank_index(first_n, reference_rank);
    // The j-th smallest Gaussian value goes where the data has its j-th smallest.
    for (int j = 0; j < n; ++j) w[b + data_rank[j]] = w[reference_rank[j]];
    // As complex values in increasing i: 2i and 2i + 1 never reach a B + i' still
    // to be read, since i < N <= B.
    for (int i = 0; i < n; ++i) {
        // The value is read before the zero is written, which matters when N = P: for N = 8 the
        // last step moves w[15] to w[14] and then clears w[15].
        w[2 * i] = w[b + i];
        w[2 * i + 1] = 0.0;
    }
    progress.ranking_ends();
    // Clears what the last N doubles still hold of the rank-ordered series; left there, it would
    // be transformed as if it were further data.
    for (std::size_t i = 2 * static_cast<std::size_t>(n); i < w.size(); ++i) w[i] = 0.0;

    randomize_through_transforms(work, sources, progress, [](SurrogateWork&) {});

    progress.ranking_begins();
    // Compacting upwards never overwrites an unread value, since 2i >= i. It must finish before
    // the data is copied to B, because that area can still hold real parts: for N = P = 8, w[8] is
    // the real part of value 4.
    for (int i = 0; i < n; ++i) w[i] = w[2 * i];  // the randomised series s, in place
    for (int i = 0; i < n; ++i) w[b + i] = data[i];
    rank_index(first_n, reference_rank);
    // The j-th smallest data value goes where s has its j-th smallest value.
    std::vector<double> result(static_cast<std::size_t>(n));
    // Data {3, 1, 2} has ranks {1, 2, 0}. If s is {0.5, 0.9, 0.1}, its ranks are {2, 0, 1}, so 1
    // goes to place 2, 2 to place 0 and 3 to place 1: the result is {2, 3, 1}.
    for (int j = 0; j < n; ++j) result[reference_rank[j]] = w[b + data_rank[j]];
    progress.ranking_ends();
    return result;
}

std::vector<double> make_surrogate(SurrogateKind kind, std::span<const double> data, randomness::RandomSources& sources,
                                   SurrogateProgress& progress) {
    switch (kind) {
        case SurrogateKind::sequence_randomized:
            return sequence_randomized(data, sources);
        case SurrogateKind::phase_randomized:
            return phase_randomized(data, false, sources, progress);
        case SurrogateKind::phase_randomized_windowed:
            return phase_randomized(data, true, sources, progress);
        case SurrogateKind::gaussian_scaled:
            return gaussian_scaled(data, sources, progress);
        case SurrogateKind::iterated_amplitude_adjusted:
            return iterated_amplitude_adjusted(data, sources, progress).values;
    }
    return {};
}

}  // namespace surrogate
