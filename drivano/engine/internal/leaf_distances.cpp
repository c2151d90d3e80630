#include "drivano/engine/internal/leaf_distances.h"

#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/x86_simd.h"

namespace drivano {

namespace {

using LeafRoutineFunction = void (*)(const VectorTree&, const double*, std::int32_t, std::int32_t, double*);

// One position at a time, its sum kept in a register (summing across positions in
// memory would wait on every store).
void scalar_leaf(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count, double* out) {
    const int m = tree.dimensions();
    for (std::int32_t n = 0; n < count; ++n) {
        double sum = 0.0;
        for (int k = 0; k < m; ++k) {
            const double difference = point[k] - tree.coordinate(k)[first + n];
            sum += difference * difference;
        }
        out[n] = sum + distance_floor;
    }
}

#if DRIVANO_HAVE_X86_SIMD

// Eight positions per step in two 4-lane registers. The sum starts with the first
// square (0 + a square is that square: a square is never -0). Only subtract,
// multiply and add: no fused multiply-add is formed.
__attribute__((target("avx"))) void avx_leaf(const VectorTree& tree, const double* point, std::int32_t first,
                                             std::int32_t count, double* out) {
    const int m = tree.dimensions();
    const __m256d floor = _mm256_set1_pd(distance_floor);
    std::int32_t n = 0;
    for (; n + 8 <= count; n += 8) {
        const double* c = tree.coordinate(0) + first + n;
        __m256d q = _mm256_set1_pd(point[0]);
        __m256d d0 = _mm256_sub_pd(q, _mm256_loadu_pd(c));
        __m256d d1 = _mm256_sub_pd(q, _mm256_loadu_pd(c + 4));
        __m256d a0 = _mm256_mul_pd(d0, d0);
        __m256d a1 = _mm256_mul_pd(d1, d1);
        for (int k = 1; k < m; ++k) {
            const double* ck = tree.coordinate(k) + first + n;
            q = _mm256_set1_pd(point[k]);
            d0 = _mm256_sub_pd(q, _mm256_loadu_pd(ck));
            d1 = _mm256_sub_pd(q, _mm256_loadu_pd(ck + 4));
            a0 = _mm256_add_pd(a0, _mm256_mul_pd(d0, d0));
            a1 = _mm256_add_pd(a1, _mm256_mul_pd(d1, d1));
        }
        _mm256_storeu_pd(out + n, _mm256_add_pd(a0, floor));
        _mm256_storeu_pd(out + n + 4, _mm256_add_pd(a1, floor));
    }
    // Clean upper register halves before SSE code runs again (the compiler does not
    // insert this for a function with a target attribute).
    _mm256_zeroupper();
    scalar_leaf(tree, point, first + n, count - n, out + n);
}

#endif

LeafRoutineFunction routine_function(LeafRoutine routine) {
#if DRIVANO_HAVE_X86_SIMD
    if (routine == LeafRoutine::avx) return avx_leaf;
#endif
    (void)routine;
    return scalar_leaf;
}

LeafRoutineFunction best_routine() {
    return leaf_routine_available(LeafRoutine::avx) ? routine_function(LeafRoutine::avx)
                                                    : routine_function(LeafRoutine::scalar);
}

}  // namespace

bool leaf_routine_available(LeafRoutine routine) {
    switch (routine) {
        case LeafRoutine::scalar: return true;
#if DRIVANO_HAVE_X86_SIMD
        case LeafRoutine::avx: __builtin_cpu_init(); return __builtin_cpu_supports("avx");
#else
        case LeafRoutine::avx: return false;
#endif
    }
    return false;
}

void leaf_distances(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count, double* out) {
    static const LeafRoutineFunction routine = best_routine();
    routine(tree, point, first, count, out);
}

void leaf_distances_with(LeafRoutine routine, const VectorTree& tree, const double* point, std::int32_t first,
                         std::int32_t count, double* out) {
    routine_function(leaf_routine_available(routine) ? routine : LeafRoutine::scalar)(tree, point, first, count, out);
}

}  // namespace drivano
