#include "vortelix/surrogate/iterated_surrogate.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "vortelix/fft/fft.h"
#include "vortelix/surrogate/rank_index.h"
#include "vortelix/surrogate/surrogate_work.h"

namespace surrogate {

namespace {

// |X[k]| of the zero-padded transform of x, k = 0 .. P - 1.
std::vector<double> fourier_magnitudes(SurrogateWork& work, std::span<const double> x) {
    std::fill(work.values.begin(), work.values.end(), 0.0);
    load_complex(work, x);
    fft::fft_complex(work.values, work.complex_points, fft::forward);
    std::vector<double> magnitudes(static_cast<std::size_t>(work.complex_points));
    for (std::size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] = std::hypot(work.re(k), work.im(k));
    return magnitudes;
}

// Step 1: the series x with the magnitudes given and its own phases, back in the
// first N real parts of the work array. A frequency where x has no power has no
// phase; it gets the magnitude as a real value, the same at k and P - k, so the
// result stays real.
void impose_magnitudes(SurrogateWork& work, std::span<const double> x, const std::vector<double>& magnitudes) {
    std::fill(work.values.begin(), work.values.end(), 0.0);
    load_complex(work, x);
    fft::fft_complex(work.values, work.complex_points, fft::forward);
    for (std::size_t k = 0; k < magnitudes.size(); ++k) {
        const double own = std::hypot(work.re(k), work.im(k));
        if (own > 0) {
            const double scale = magnitudes[k] / own;
            work.re(k) *= scale;
            work.im(k) *= scale;
        } else {
            work.re(k) = magnitudes[k];
            work.im(k) = 0.0;
        }
    }
    fft::fft_complex(work.values, work.complex_points, fft::inverse);
}

}  // namespace

IteratedSurrogate iterated_amplitude_adjusted(std::span<const double> data, randomness::RandomSources& sources,
                                              SurrogateProgress& progress, int cap) {
    const int n = static_cast<int>(data.size());
    assert(surrogate_points_allowed(n) && cap >= 1 && "2 .. 2^24 points, at least one iteration");
    SurrogateWork work(n);
    const auto count = static_cast<std::size_t>(n);

    progress.ranking_begins();
    const std::vector<double> magnitudes = fourier_magnitudes(work, data);
    std::vector<std::int32_t> data_rank(count), rank(count), previous_rank(count);
    rank_index(data, data_rank);
    std::vector<double> sorted(count);
    for (std::size_t j = 0; j < count; ++j) sorted[j] = data[static_cast<std::size_t>(data_rank[j])];
    IteratedSurrogate result{sequence_randomized(data, sources), 0, false};
    rank_index(result.values, previous_rank);
    progress.ranking_ends();

    std::vector<double> adjusted(count);
    while (result.iterations < cap && !result.converged) {
        // Asked between iterations only: one question per transform pair costs nothing.
        if (result.iterations > 0 && progress.stop_requested()) {
            result.stopped = true;
            break;
        }
        ++result.iterations;
        progress.iteration(result.iterations, cap);
        impose_magnitudes(work, result.values, magnitudes);
        for (std::size_t i = 0; i < count; ++i) adjusted[i] = work.re(i);
        // Step 2: the j-th smallest data value goes where the adjusted series has its
        // j-th smallest value.
        rank_index(adjusted, rank);
        for (std::size_t j = 0; j < count; ++j) result.values[static_cast<std::size_t>(rank[j])] = sorted[j];
        result.converged = rank == previous_rank;
        std::swap(rank, previous_rank);
    }
    progress.iterations_end();
    return result;
}

}  // namespace surrogate
