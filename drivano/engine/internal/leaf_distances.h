// The squared distances of one vector to consecutive positions of a VectorTree,
// with the operations of squared_distance (embedding.h) in its order: the
// components ascending, each square added to a sum that starts at 0, then the
// floor. The positions are computed side by side in vector registers where the
// processor has them, each distance keeping that order, so the bits are those of
// squared_distance.
#pragma once

#include <cstdint>

#include "drivano/engine/internal/vector_tree.h"

namespace drivano {

// The positions callers compute at once (their buffers' size).
inline constexpr int leaf_distance_batch = 64;

// out[n] = the squared distance of `point` (its m components) to the vector at
// position first + n, n = 0 .. count - 1, with the widest routine this processor
// offers.
void leaf_distances(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count, double* out);

// The routines one by one, so that tests can hold each against squared_distance.
enum class LeafRoutine { scalar, avx };
bool leaf_routine_available(LeafRoutine routine);
void leaf_distances_with(LeafRoutine routine, const VectorTree& tree, const double* point, std::int32_t first,
                         std::int32_t count, double* out);

}  // namespace drivano
