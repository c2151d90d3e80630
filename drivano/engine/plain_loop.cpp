// The plain sequential engine: one logarithm per examined pair and nine polls per
// processed point. Its results are the reference for the fast engine
// (compute_divergence_fast): the candidate order, the strict comparison and the order of
// every floating-point operation decide the bytes of the result files.
#include "drivano/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "drivano/engine/internal/correlation_bin.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/loop_progress.h"

namespace drivano {

namespace {

struct Nearest {
    double squared_distance = initial_best;
    std::int32_t index = -1;  // -1: no candidate nearer than initial_best
};

// Counts the distance of candidate s into the histogram and keeps it when strictly
// nearer than the best so far, so that ties go to the candidate visited first.
void visit_candidate(const Embedding& e, std::int32_t i, std::int32_t s, double* counts,
                     Nearest& nearest) {
    const double d2 = squared_distance(e, i, s, 0);
    counts[correlation_bin(d2)] += 1.0;
    if (d2 < nearest.squared_distance) {
        nearest.squared_distance = d2;
        nearest.index = s;
    }
}

// The neighbour search of reference point i. Eligible candidates are
// 0 <= s <= i - mp - 1 and i + mp <= s <= nref - 1 without i itself (which only
// mp = 0 would let in), visited in four interleaved passes j = 0..3 (s = j mod 4
// below i, s = i + mp + j mod 4 above), lower half before upper half in each pass,
// with a keyboard poll after each half-pass.
// Returns the nearest candidate; `stopped` is set when a poll reported Esc.
Nearest search_neighbour(const Embedding& e, std::int32_t i, double p, double* counts,
                         ProgressMonitor& progress, bool& stopped) {
    Nearest nearest;
    // Candidate indices in 64 bits: i + mp + j and s + 4 may pass 2^31 - 1.
    for (std::int64_t j = 0; j < candidate_stride; ++j) {
        if (i > e.mp) {
            for (std::int64_t s = j; s < i - e.mp; s += candidate_stride) {
                visit_candidate(e, i, static_cast<std::int32_t>(s), counts, nearest);
            }
        }
        if (progress.update_progress(p)) stopped = true;
        if (i < e.nref - e.mp) {
            const std::int64_t first = std::int64_t{i} + e.mp + j;
            for (std::int64_t s = first == i ? first + candidate_stride : first; s < e.nref; s += candidate_stride) {
                visit_candidate(e, i, static_cast<std::int32_t>(s), counts, nearest);
            }
        }
        if (progress.update_progress(p)) stopped = true;
    }
    return nearest;
}

// Adds 0.5 ln d^2 (the log of the separation) of i and its neighbour nn at each step
// t = 0 .. divergeT while both lie below N - m*J - t - 1. That limit only falls
// with t, so the first step out of range ends the walk.
void follow_pair(const Embedding& e, std::int32_t i, std::int32_t nn, DivergenceState& state) {
    const std::int32_t leading = std::max(i, nn);
    for (std::int32_t t = 0; t <= e.divergeT; ++t) {
        if (leading >= e.step0_limit - t) break;
        const double d2 = squared_distance(e, i, nn, t);
        state.divergence_counts[t] = state.divergence_counts[t] + 1;
        state.divergence_sums[t] += 0.5 * std::log(d2);
    }
}

}  // namespace

LoopEnd compute_divergence(const RunSpec& run, DivergenceState& state, ProgressMonitor& progress) {
    assert(state_matches_run(run, state) && "the state was not made for this run");
    if (!state_matches_run(run, state)) return LoopEnd::finished;

    const Embedding e = embedding_of(run, state);
    double* counts = state.correlation_counts.data();

    open_progress(state, e.nref, progress);

    bool stopped = false;
    std::int32_t i = state.next_reference;
    while (i < e.nref && !stopped) {
        const double p = progress_percentage(state.processed_count, e.nref);
        if (progress.update_progress(p)) stopped = true;  // this iteration is still finished

        if (state.neighbour_flags[i] == 0) {
            const Nearest nearest = search_neighbour(e, i, p, counts, progress, stopped);
            // A point without any candidate nearer than the initial bound has no
            // neighbour: it flags nothing and adds no divergence terms.
            if (nearest.index >= 0) {
                state.neighbour_flags[nearest.index] = 1;
                follow_pair(e, i, nearest.index, state);
            }
            state.processed_count = state.processed_count + 1;
        }

        ++i;
        if (p >= 100.0) i = e.nref;  // half the points are done: the loop ends here
    }

    if (!stopped) return LoopEnd::finished;
    record_stop(state, i, progress);
    return LoopEnd::stopped;
}

}  // namespace drivano
