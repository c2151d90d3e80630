// The step after the loop: from pair counts and divergence sums to the values the
// result files hold.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "drivano/engine/engine.h"

namespace drivano {

namespace {

constexpr double lowest_logged_fraction = 4.5e-05;
constexpr double highest_logged_fraction = 0.99005;

}  // namespace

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
