// The plain sequential engine: one logarithm per examined pair and nine polls per
// processed point. Its results are the reference for the fast engine
// (fast_engine.h): the candidate order, the strict comparison and the order of
// every floating-point operation decide the bytes of the result files.
#include "drivano/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "drivano/engine/embedding.h"
#include "drivano/engine/loop_progress.h"

namespace drivano {

namespace {

constexpr double bins_per_log_unit = 12.5;      // per unit of ln d^2 (25 per unit of ln d)
constexpr double bin_offset = 300.0;            // bin 300 begins at distance 1
constexpr int last_bin = correlation_bin_count - 1;
constexpr double lowest_logged_fraction = 4.5e-05;
constexpr double highest_logged_fraction = 0.99005;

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
    for (std::int32_t j = 0; j < candidate_stride; ++j) {
        if (i > e.mp) {
            for (std::int32_t s = j; s < i - e.mp; s += candidate_stride) {
                visit_candidate(e, i, s, counts, nearest);
            }
        }
        if (progress.update_progress(p)) stopped = true;
        if (i < e.nref - e.mp) {
            const std::int32_t first = i + e.mp + j;
            for (std::int32_t s = first == i ? first + candidate_stride : first; s < e.nref; s += candidate_stride) {
                visit_candidate(e, i, s, counts, nearest);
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
        state.divergence_counts[t] = static_cast<std::int16_t>(state.divergence_counts[t] + 1);
        state.divergence_sums[t] += 0.5 * std::log(d2);
    }
}

}  // namespace

int correlation_bin(double squared_distance) {
    double position = std::log(squared_distance) * bins_per_log_unit + bin_offset;
    // Clamped before the conversion: ln may be -inf (d2 = 0) or +inf, and converting a
    // double outside the int range is undefined. NaN goes to bin 0 with the small ones.
    if (!(position >= 0.0)) position = 0.0;
    if (position > last_bin) position = last_bin;
    return static_cast<int>(position);  // truncation toward zero
}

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
            state.processed_count = static_cast<std::int16_t>(state.processed_count + 1);
        }

        ++i;
        if (p >= 100.0) i = e.nref;  // half the points are done: the loop ends here
    }

    if (!stopped) return LoopEnd::finished;
    record_stop(state, i, progress);
    return LoopEnd::stopped;
}

bool finish_sums(DivergenceState& state) {
    std::vector<double>& c = state.correlation_counts;
    if (c.empty()) return false;
    double total = 0.0;
    for (const double count : c) total += count;
    if (total == 0.0) return false;

    // Cumulate: index b holds the pairs in bins 0..b, the last index all pairs.
    for (std::size_t b = 1; b < c.size(); ++b) c[b] = c[b - 1] + c[b];
    const double r = 1.0 / c.back();
    for (double& value : c) value *= r;
    // A real logarithm inside the window is at most ln 0.99005 < 0, so 0 marks "no value".
    for (double& value : c) {
        value = (value >= lowest_logged_fraction && value <= highest_logged_fraction) ? std::log(value)
                                                                                      : 0.0;
    }

    const std::size_t steps = std::min(state.divergence_sums.size(), state.divergence_counts.size());
    for (std::size_t t = 0; t < steps; ++t) {
        if (state.divergence_counts[t] > 0) {
            state.divergence_sums[t] = state.divergence_sums[t] / state.divergence_counts[t];
        }
    }
    return true;
}

}  // namespace drivano
