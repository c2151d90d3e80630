// Comparisons of engine results shared by the engine tests: the raw arrays bit
// for bit, the result files they give, and the plain loop's states to compare with.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/engine.h"
#include "drivano/result_files.h"
#include "engine_fixtures.h"
#include "reference_engine.h"

namespace drivano::engine_comparisons {

using testing_fixtures::make_state;
using testing_fixtures::ScriptedMonitor;

// The raw arrays, bit for bit; the name of the first that differs, or "".
inline std::string first_difference(const DivergenceState& a, const DivergenceState& b) {
    auto same_bits = [](const std::vector<double>& u, const std::vector<double>& v) {
        return u.size() == v.size() && std::equal(u.begin(), u.end(), v.begin(), [](double p, double q) {
                   return std::bit_cast<std::uint64_t>(p) == std::bit_cast<std::uint64_t>(q);
               });
    };
    if (!same_bits(a.correlation_counts, b.correlation_counts)) return "correlation_counts";
    if (!same_bits(a.divergence_sums, b.divergence_sums)) return "divergence_sums";
    if (a.divergence_counts != b.divergence_counts) return "divergence_counts";
    if (a.neighbour_flags != b.neighbour_flags) return "neighbour_flags";
    if (a.processed_count != b.processed_count) return "processed_count";
    if (a.next_reference != b.next_reference) return "next_reference";
    return "";
}

struct ResultFiles {
    bool finished = false;
    std::string correlation;
    std::string divergence;
};

inline ResultFiles result_files_of(DivergenceState state) {
    ResultFiles files;
    files.finished = finish_sums(state);
    if (files.finished) {
        files.correlation = format_correlation_file(state);
        files.divergence = format_divergence_file(state);
    }
    return files;
}

inline DivergenceState state_of(const reference::Result& r) {
    DivergenceState state;
    state.correlation_counts = r.correlation_counts;
    state.divergence_sums = r.divergence_sums;
    state.divergence_counts.assign(r.divergence_counts.begin(), r.divergence_counts.end());
    state.neighbour_flags.assign(r.neighbour_flags.begin(), r.neighbour_flags.end());
    state.processed_count = static_cast<decltype(state.processed_count)>(r.processed_count);
    return state;
}

inline DivergenceState run_plain(const RunSpec& run, const std::vector<double>& x) {
    DivergenceState state = make_state(run, x);
    ScriptedMonitor monitor;
    EXPECT_EQ(compute_divergence(run, state, monitor), LoopEnd::finished);
    return state;
}

// The fast engine's run to its end with these options (threads, path).
inline DivergenceState run_fast(const RunSpec& run, const std::vector<double>& x, EngineOptions options) {
    DivergenceState state = make_state(run, x);
    ScriptedMonitor monitor;
    EXPECT_EQ(compute_divergence_fast(run, state, monitor, options), LoopEnd::finished);
    return state;
}

// The plain loop stopped at the first poll of the iteration with index `iteration`:
// the poll number is found by bisection, since a later Esc never stops earlier.
inline DivergenceState plain_stopped_in_iteration(const RunSpec& run, const std::vector<double>& x, int iteration) {
    int low = 2, high = 1 + 9 * run.reference_count() + 1;
    while (low < high) {
        const int poll = low + (high - low) / 2;
        DivergenceState probe = make_state(run, x);
        ScriptedMonitor monitor({poll});
        const bool stopped = compute_divergence(run, probe, monitor) == LoopEnd::stopped;
        if (!stopped || probe.next_reference > iteration) {
            high = poll;
        } else {
            low = poll + 1;
        }
    }
    DivergenceState state = make_state(run, x);
    ScriptedMonitor monitor({low});
    compute_divergence(run, state, monitor);
    return state;
}

}  // namespace drivano::engine_comparisons
