// The divergence terms of a processed point: 0.5 ln d^2 of the reference point and
// its neighbour at each step t they can be followed (followed_steps, embedding.h).
//
// A term is computed alone (it depends only on the pair), so it may be computed on
// any thread; adding it to divergence_sums[t] in the order the points are processed
// gives the sums of the plain loop bit for bit.
#pragma once

#include <cstdint>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/embedding.h"

namespace drivano {

// terms[t] = 0.5 ln d^2 at step t for t = 0 .. min(followed_steps, capacity) - 1;
// returns that count.
std::int32_t compute_divergence_terms(const Embedding& e, std::int32_t i, std::int32_t nn, double* terms,
                                      std::int32_t capacity);

// Adds terms[0 .. count-1] to steps 0 .. count-1 (sum and term count).
void add_divergence_terms(DivergenceState& state, const double* terms, std::int32_t count);

// Computes and adds the terms of steps from_step .. followed_steps - 1.
void follow_and_add(const Embedding& e, std::int32_t i, std::int32_t nn, DivergenceState& state,
                    std::int32_t from_step);

}  // namespace drivano
