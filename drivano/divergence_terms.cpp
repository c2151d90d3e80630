/*
 * Turns a reference point and its neighbour into one logarithmic separation per step and adds
 * these to the state's sums and counts. follow_and_add does both at once; compute_divergence_terms
 * only fills a buffer, which add_divergence_terms later adds to the state.
 */
#include "drivano/divergence_terms.h"

#include <algorithm>
#include <cmath>

namespace drivano {

namespace {

// Half the log of a squared distance is the log of the distance: 4 gives ln 2, with no square
// root.
double divergence_term(const Embedding& e, std::int32_t i, std::int32_t nn, std::int32_t t) {
    return 0.5 * std::log(squared_distance(e, i, nn, t));
}

void add_term(DivergenceState& state, std::int32_t t, double term) {
    state.divergence_counts[t] = static_cast<std::int16_t>(state.divergence_counts[t] + 1);
    state.divergence_sums[t] += term;
}

}  // namespace

std::int32_t compute_divergence_terms(const Embedding& e, std::int32_t i, std::int32_t nn, double* terms,
                                      std::int32_t capacity) {
    // When capacity cuts the walk short, follow_and_add with from_step set to the returned count
    // adds the remaining steps.
    const std::int32_t count = std::min(followed_steps(e, i, nn), capacity);
    for (std::int32_t t = 0; t < count; ++t) terms[t] = divergence_term(e, i, nn, t);
    return count;
}

void add_divergence_terms(DivergenceState& state, const double* terms, std::int32_t count) {
    for (std::int32_t t = 0; t < count; ++t) add_term(state, t, terms[t]);
}

void follow_and_add(const Embedding& e, std::int32_t i, std::int32_t nn, DivergenceState& state,
                    std::int32_t from_step) {
    const std::int32_t steps = followed_steps(e, i, nn);
    for (std::int32_t t = from_step; t < steps; ++t) add_term(state, t, divergence_term(e, i, nn, t));
}

}  // namespace drivano
