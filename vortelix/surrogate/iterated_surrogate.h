// The iterated amplitude-adjusted surrogate (kind 5): a series of exactly the data's
// values whose Fourier magnitudes come as close to the data's as the values allow,
// without the spectral bias the single amplitude adjustment of the Gaussian-scaled
// kind leaves.
//
// Start from a random shuffle of the data; then repeat:
//   1. transform the current series (zero-padded to P, as the other kinds), give
//      every frequency the data's magnitude and keep the series' phase;
//   2. transform back and give that series the data's values in its rank order.
// Stop when the rank order no longer changes (the series is then a fixed point of
// the two steps) or after iterated_surrogate_cap iterations.
//
// Pure: no drawing, keys or files. The random sources advance by the shuffle only.
#pragma once

#include <span>
#include <vector>

#include "vortelix/randomness/random_sources.h"
#include "vortelix/surrogate/surrogates.h"

namespace surrogate {

inline constexpr int iterated_surrogate_cap = 100;

struct IteratedSurrogate {
    std::vector<double> values;  // the N data values in their new order
    int iterations = 0;          // 1 .. iterated_surrogate_cap
    bool converged = false;      // whether the rank order stopped changing
    bool stopped = false;        // the observer asked to stop: no surrogate to use
};

// The surrogate of the N values given (2 <= N <= 2^24). `progress` hears
// ranking_begins / ranking_ends round the preparation, iteration(i, cap) before
// each iteration and iterations_end after the last. It is asked stop_requested
// between two iterations; a yes ends the iterations there, with `stopped` set.
IteratedSurrogate iterated_amplitude_adjusted(std::span<const double> data, randomness::RandomSources& sources,
                                              SurrogateProgress& progress, int cap = iterated_surrogate_cap);

}  // namespace surrogate
