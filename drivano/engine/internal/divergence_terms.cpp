#include "drivano/engine/internal/divergence_terms.h"

#include <algorithm>
#include <cmath>

#include "drivano/engine/internal/distance_block.h"

namespace drivano {

namespace {

constexpr std::int32_t steps_per_chunk = 256;

// terms[k] = 0.5 ln d^2 at step from + k for k = 0 .. count - 1.
void compute_terms(const Embedding& e, std::int32_t i, std::int32_t nn, std::int32_t from, std::int32_t count,
                   double* terms) {
    // The separations at steps from, from + 1, ...: the pair shifted by `from`.
    squared_distances_along(e, i + from, nn + from, count, terms);
    for (std::int32_t k = 0; k < count; ++k) terms[k] = 0.5 * std::log(terms[k]);
}

void add_term(DivergenceState& state, std::int32_t t, double term) {
    state.divergence_counts[t] = state.divergence_counts[t] + 1;
    state.divergence_sums[t] += term;
}

}  // namespace

std::int32_t compute_divergence_terms(const Embedding& e, std::int32_t i, std::int32_t nn, double* terms,
                                      std::int32_t capacity) {
    const std::int32_t count = std::min(followed_steps(e, i, nn), capacity);
    compute_terms(e, i, nn, 0, count, terms);
    return count;
}

void add_divergence_terms(DivergenceState& state, const double* terms, std::int32_t count) {
    // Two plain loops, each step on its own: the sums get the same additions in the
    // same order, and the loops vectorise.
    std::int32_t* counts = state.divergence_counts.data();
    double* sums = state.divergence_sums.data();
    for (std::int32_t t = 0; t < count; ++t) counts[t] = counts[t] + 1;
    for (std::int32_t t = 0; t < count; ++t) sums[t] += terms[t];
}

void follow_and_add(const Embedding& e, std::int32_t i, std::int32_t nn, DivergenceState& state,
                    std::int32_t from_step) {
    const std::int32_t steps = followed_steps(e, i, nn);
    double terms[steps_per_chunk];
    for (std::int32_t from = from_step; from < steps; from += steps_per_chunk) {
        const std::int32_t count = std::min(steps_per_chunk, steps - from);
        compute_terms(e, i, nn, from, count, terms);
        for (std::int32_t k = 0; k < count; ++k) add_term(state, from + k, terms[k]);
    }
}

}  // namespace drivano
