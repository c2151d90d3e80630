// The squared distances of one vector to positions of a VectorTree, one at a time
// and eight at a time, with the operations of squared_distance (embedding.h) in its
// order: the components ascending, each square added to a sum that starts at 0 (0
// plus a square is that square: a square is never -0), then the floor. Only
// subtract, multiply and add: no fused multiply-add is formed, so the bits are
// those of squared_distance. Shared by leaf_distances and count_by_edges.
#pragma once

#include <cstdint>

#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/vector_tree.h"
#include "drivano/engine/internal/x86_simd.h"

namespace drivano {

// The distance to the vector at `position`, its sum kept in a register (summing
// across positions in memory would wait on every store).
inline double leaf_distance(const VectorTree& tree, const double* point, std::int32_t position) {
    double sum = 0.0;
    for (int k = 0; k < tree.dimensions(); ++k) {
        const double difference = point[k] - tree.coordinate(k)[position];
        sum += difference * difference;
    }
    return sum + distance_floor;
}

#if DRIVANO_HAVE_X86_SIMD

// The distances to the eight vectors from `position` on, in two 4-lane registers.
struct EightDistances {
    __m256d low, high;
};

__attribute__((target("avx"))) inline EightDistances eight_distances(const VectorTree& tree, const double* point,
                                                                     std::int32_t position) {
    const double* c = tree.coordinate(0) + position;
    __m256d q = _mm256_set1_pd(point[0]);
    __m256d d0 = _mm256_sub_pd(q, _mm256_loadu_pd(c));
    __m256d d1 = _mm256_sub_pd(q, _mm256_loadu_pd(c + 4));
    __m256d a0 = _mm256_mul_pd(d0, d0);
    __m256d a1 = _mm256_mul_pd(d1, d1);
    for (int k = 1; k < tree.dimensions(); ++k) {
        const double* ck = tree.coordinate(k) + position;
        q = _mm256_set1_pd(point[k]);
        d0 = _mm256_sub_pd(q, _mm256_loadu_pd(ck));
        d1 = _mm256_sub_pd(q, _mm256_loadu_pd(ck + 4));
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(d0, d0));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(d1, d1));
    }
    const __m256d floor = _mm256_set1_pd(distance_floor);
    return {_mm256_add_pd(a0, floor), _mm256_add_pd(a1, floor)};
}

#endif

}  // namespace drivano
