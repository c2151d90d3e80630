#include "drivano/engine/divergence_state.h"

#include <cstddef>
#include <cstdint>

#include "common/allocation.h"

namespace drivano {

namespace {

// Sizes the array to `count` zeros. A count of zero or less is refused like an
// exhausted heap, so that a run which could not index the array never starts.
template <typename Element>
bool allocate_zeroed(std::vector<Element>& array, std::int32_t count) {
    return count > 0 && common::allocate_filled(array, static_cast<std::size_t>(count));
}

}  // namespace

common::Result<DivergenceState> create_divergence_state(const RunSpec& run) {
    DivergenceState state;
    // Computed in 32 bits: divergeT + 1 is 32768 for divergeT = 32767.
    const std::int32_t steps = static_cast<std::int32_t>(run.divergeT) + 1;

    // Allocation order decides which message a run with several bad sizes gets.
    const char* message = nullptr;
    if (!allocate_zeroed(state.series, run.N)) {
        message = "OUT OF MEMORY: data array";
    } else if (!allocate_zeroed(state.correlation_counts, correlation_bin_count)) {
        message = "OUT OF MEMORY: correlation sum array";
    } else if (!allocate_zeroed(state.divergence_sums, steps)) {
        message = "OUT OF MEMORY: divergence array";
    } else if (!allocate_zeroed(state.divergence_counts, steps)) {
        message = "OUT OF MEMORY: n divergence array";
    } else if (!allocate_zeroed(state.neighbour_flags, run.reference_count())) {
        message = "OUT OF MEMORY: neighbor flags";
    }
    if (message != nullptr) return common::Failure{message};
    return state;
}

bool run_parameters_valid(const RunSpec& run) {
    return run.tsN >= 1 && run.tsN <= run.nTS && run.N >= 1 && run.m >= 1 && run.J >= 0 &&
           run.mp >= 0 && run.divergeT >= 0 && run.reference_count() >= 1;
}

bool state_matches_run(const RunSpec& run, const DivergenceState& state) {
    const std::int32_t nref = run.reference_count();
    if (run.m < 1 || run.J < 0 || run.mp < 0 || run.divergeT < 0 || nref < 1) return false;
    const auto steps = static_cast<std::size_t>(run.divergeT) + 1;
    return state.series.size() == static_cast<std::size_t>(run.N) &&
           state.correlation_counts.size() == static_cast<std::size_t>(correlation_bin_count) &&
           state.divergence_sums.size() == steps && state.divergence_counts.size() == steps &&
           state.neighbour_flags.size() == static_cast<std::size_t>(nref) &&
           state.processed_count >= 0 && state.processed_count <= state.next_reference &&
           state.next_reference <= nref;
}

}  // namespace drivano
