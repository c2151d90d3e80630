// DivergenceState: everything one run accumulates, saved whole in the
// continuation file when the run is stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

inline constexpr int correlation_bin_count = 600;

// The most elapsed ticks a run keeps: 32767:59:59 at 18.2 ticks per second, the
// longest time whose hours fit the 16-bit counts of the time texts.
inline constexpr std::int32_t longest_elapsed_ticks = 2146959359;

struct DivergenceState {
    std::vector<double> series;                   // N values x[0..N-1]
    std::vector<double> correlation_counts;       // 600 bins: pair counts, then log sums
    std::vector<double> divergence_sums;          // divergeT + 1: sums, then means
    std::vector<std::int32_t> divergence_counts;  // divergeT + 1 terms per step
    std::vector<std::int16_t> neighbour_flags;    // nref: 1 once chosen as a neighbour
    std::int32_t next_reference = 0;              // where the loop (re)starts
    std::int32_t processed_count = 0;             // reference points processed so far
    std::int32_t elapsed_ticks = 0;               // time spent before the last stop
};

// No limit on the memory of a run but what the heap gives.
inline constexpr std::uint64_t unlimited_memory = UINT64_MAX;

// A state with the five arrays of a run, all zero. When an array cannot be
// allocated (including a request for zero or fewer elements) fails with the
// message of the first such array, e.g. "OUT OF MEMORY: neighbor flags" for nref <= 0.
// The arrays, and the engine's working memory of one entry per reference point,
// must also fit into `available_bytes` together: a run that would not is refused
// the same way (naming the first array that passes the limit) before anything is
// allocated, so that it fails at once instead of when the system runs out.
common::Result<DivergenceState> create_divergence_state(const RunSpec& run,
                                                        std::uint64_t available_bytes = unlimited_memory);

// True when a run with these parameters stays inside its arrays:
// 1 <= tsN <= nTS, N >= 1, m >= 1, J >= 0, mp >= 0, divergeT >= 0, nref >= 1.
bool run_parameters_valid(const RunSpec& run);

// True when the engine can work on `state` for `run`: the embedding parameters are
// valid (m >= 1, J >= 0, mp >= 0), the five arrays have the run's sizes, and the
// counters lie in range (0 <= processed_count <= next_reference <= nref).
bool state_matches_run(const RunSpec& run, const DivergenceState& state);

}  // namespace drivano
