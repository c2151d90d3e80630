// The delay embedding as the engines read it, and the constants of the neighbour
// search.
//
// Every squared distance of the engines is computed by squared_distance below, or
// by a block routine that performs the very same operations in the same order
// (sum over k ascending, then the floor), so that all engines produce the same bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

inline constexpr double distance_floor = 1e-14;  // keeps ln of a zero distance finite
inline constexpr double initial_best = 1e11;     // a candidate must be nearer than this
inline constexpr int candidate_stride = 4;       // four interleaved passes

// What the loop reads of the run, converted once.
struct Embedding {
    const double* x;           // the series
    std::ptrdiff_t m;          // components per delay vector
    std::ptrdiff_t J;          // delay between components
    std::int32_t mp;           // temporal exclusion
    std::int32_t nref;         // delay vectors
    std::int32_t divergeT;     // last step followed
    std::int32_t step0_limit;  // N - m*J - 1: indices below it can be followed at t = 0
};

// For a run that fits its state (state_matches_run): 1 <= nref <= N then, and
// N - m*J - 1, taken in 64 bits, is kept from -1 up (-1: no point is ever followed),
// so that step0_limit - t stays inside 32 bits for every step t <= divergeT.
inline Embedding embedding_of(const RunSpec& run, const DivergenceState& state) {
    const std::int64_t step0_limit = std::int64_t{run.N} - std::int64_t{run.m} * run.J - 1;
    return Embedding{state.series.data(),
                     run.m,
                     run.J,
                     run.mp,
                     static_cast<std::int32_t>(run.reference_count()),
                     run.divergeT,
                     static_cast<std::int32_t>(step0_limit < -1 ? -1 : step0_limit)};
}

// sum over k = 0 .. m-1, in this order, of (x[a+t+kJ] - x[b+t+kJ])^2, plus the floor.
// Indices stay below N: a + t + (m-1)J <= N - 1 for every caller.
inline double squared_distance(const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t t) {
    const double* u = e.x + a + t;
    const double* v = e.x + b + t;
    double sum = 0.0;
    for (std::ptrdiff_t k = 0; k < e.m; ++k) {
        const double difference = u[k * e.J] - v[k * e.J];
        sum += difference * difference;
    }
    return sum + distance_floor;
}

// Steps t = 0, 1, ... at which reference i and neighbour nn are both below
// N - m*J - t - 1 (the limit only falls with t), at most divergeT + 1.
inline std::int32_t followed_steps(const Embedding& e, std::int32_t i, std::int32_t nn) {
    const std::int32_t leading = i > nn ? i : nn;
    const std::int32_t room = e.step0_limit - leading;  // steps t < room qualify
    if (room <= 0) return 0;
    return room <= e.divergeT ? room : e.divergeT + 1;  // divergeT < room: no overflow
}

}  // namespace drivano
