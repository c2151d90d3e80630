#include "drivano/engine/divergence_state.h"

#include <cstddef>
#include <cstdint>

#include "common/allocation.h"

namespace drivano {

namespace {

// Sizes the array to `count` zeros. A count of zero or less is refused like an
// exhausted heap, so that a run which could not index the array never starts.
template <typename Element>
bool allocate_zeroed(std::vector<Element>& array, std::int64_t count) {
    return count > 0 && common::allocate_filled(array, static_cast<std::size_t>(count));
}

// The engine keeps a few bytes per reference point beside the flags (the parallel
// loop's record of which pair counts to take back).
constexpr std::uint64_t engine_bytes_per_reference = 8;

struct PlannedArray {
    const char* message;
    std::int64_t count;
    std::uint64_t element_bytes;
};

}  // namespace

common::Result<DivergenceState> create_divergence_state(const RunSpec& run, std::uint64_t available_bytes) {
    // In 64 bits: divergeT + 1 exceeds 32 bits for divergeT = 2^31 - 1.
    const std::int64_t steps = std::int64_t{run.divergeT} + 1;
    const std::int64_t nref = run.reference_count();
    // In the order of allocation, which decides the message of a run with several
    // bad sizes.
    const PlannedArray arrays[] = {
        {"OUT OF MEMORY: data array", run.N, sizeof(double)},
        {"OUT OF MEMORY: correlation sum array", correlation_bin_count, sizeof(double)},
        {"OUT OF MEMORY: divergence array", steps, sizeof(double)},
        {"OUT OF MEMORY: n divergence array", steps, sizeof(std::int32_t)},
        {"OUT OF MEMORY: neighbor flags", nref, sizeof(std::int16_t) + engine_bytes_per_reference},
    };
    std::uint64_t planned = 0;
    for (const PlannedArray& array : arrays) {
        if (array.count <= 0) return common::Failure{array.message};
        planned += static_cast<std::uint64_t>(array.count) * array.element_bytes;  // below 2^31 * 16 each
        if (planned > available_bytes) return common::Failure{array.message};
    }

    DivergenceState state;
    const char* message = nullptr;
    if (!allocate_zeroed(state.series, arrays[0].count)) {
        message = arrays[0].message;
    } else if (!allocate_zeroed(state.correlation_counts, arrays[1].count)) {
        message = arrays[1].message;
    } else if (!allocate_zeroed(state.divergence_sums, steps)) {
        message = arrays[2].message;
    } else if (!allocate_zeroed(state.divergence_counts, steps)) {
        message = arrays[3].message;
    } else if (!allocate_zeroed(state.neighbour_flags, nref)) {
        message = arrays[4].message;
    }
    if (message != nullptr) return common::Failure{message};
    return state;
}

bool run_parameters_valid(const RunSpec& run) {
    return run.tsN >= 1 && run.tsN <= run.nTS && run.N >= 1 && run.m >= 1 && run.J >= 0 &&
           run.mp >= 0 && run.divergeT >= 0 && run.reference_count() >= 1;
}

bool state_matches_run(const RunSpec& run, const DivergenceState& state) {
    const std::int64_t nref = run.reference_count();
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
