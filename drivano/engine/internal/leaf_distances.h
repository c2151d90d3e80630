// The squared distances of one vector to consecutive positions of a VectorTree,
// with the operations of squared_distance (embedding.h) in its order: the
// components ascending, each square added to a sum that starts at 0, then the
// floor. The loop runs across the positions, so it vectorises without changing
// any single distance.
#pragma once

#include <cstdint>

#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/vector_tree.h"

namespace drivano {

inline constexpr int leaf_distance_batch = 64;

// out[n] = the squared distance of `point` (its m components) to the vector at
// position first + n, n = 0 .. count - 1 (count <= leaf_distance_batch).
inline void leaf_distances(const VectorTree& tree, const double* point, std::int32_t first, int count, double* out) {
    for (int n = 0; n < count; ++n) out[n] = 0.0;
    for (int k = 0; k < tree.dimensions(); ++k) {
        const double* component = tree.coordinate(k) + first;
        const double c = point[k];
        for (int n = 0; n < count; ++n) {
            const double difference = c - component[n];
            out[n] += difference * difference;
        }
    }
    for (int n = 0; n < count; ++n) out[n] += distance_floor;
}

}  // namespace drivano
