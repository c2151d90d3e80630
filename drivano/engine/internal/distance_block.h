// Squared distances of one delay vector to a run of consecutive candidates.
//
// The candidates s = first .. first + count - 1 are consecutive, so component k of
// all of them is one contiguous stretch x[s + k*J]: the distances are computed
// across candidates, several at once in SIMD registers, while each single distance
// keeps the operations of squared_distance (embedding.h) in their order:
// (x[i+kJ] - x[s+kJ])^2 summed over k ascending, then + 1e-14, with no fused
// multiply-add. IEEE subtraction, multiplication and addition round the same in
// every lane width, so the bits equal those of squared_distance.
#pragma once

#include <cstddef>

#include "drivano/engine/internal/embedding.h"

namespace drivano {

// out[n] = squared_distance(e, i, first + n, 0) for n = 0 .. count - 1, with the
// widest routine this processor offers. Returns the smallest of them below
// initial_best (initial_best if none is; NaN never counts), found in the registers
// on the way.
double squared_distances_to_run(const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first, std::ptrdiff_t count,
                                double* out);

// out[t] = squared_distance(e, a, b, t) for t = 0 .. count - 1: the separations of
// one pair followed step by step (x[a+t+kJ] is contiguous in t as well).
void squared_distances_along(const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t count,
                             double* out);

// The first k of from .. count - 1 with d2[k] == value; count when there is none.
std::ptrdiff_t next_equal(const double* d2, std::ptrdiff_t from, std::ptrdiff_t count, double value);

// The routines one by one, so that tests can hold each against squared_distance.
enum class DistanceRoutine { scalar, sse2, avx, avx512 };
bool distance_routine_available(DistanceRoutine routine);
double squared_distances_with(DistanceRoutine routine, const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first,
                              std::ptrdiff_t count, double* out);
void squared_distances_along_with(DistanceRoutine routine, const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b,
                                  std::ptrdiff_t count, double* out);

}  // namespace drivano
