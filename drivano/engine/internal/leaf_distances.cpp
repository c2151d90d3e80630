/*
 * Computes runs of leaf distances through a function pointer chosen at run time, so one binary
 * serves processors with and without AVX. The AVX routine takes groups of eight and hands the rest
 * to the scalar loop; both use the shared kernels, so the choice changes speed and not bits.
 */
#include "drivano/engine/internal/leaf_distances.h"

#include "drivano/engine/internal/leaf_distance_kernels.h"

namespace drivano {

namespace {

using LeafRoutineFunction = void (*)(const VectorTree&, const double*, std::int32_t, std::int32_t, double*);

void scalar_leaf(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count, double* out) {
    for (std::int32_t n = 0; n < count; ++n) out[n] = leaf_distance(tree, point, first + n);
}

#if DRIVANO_HAVE_X86_SIMD

// Eight positions per step in two 4-lane registers.
__attribute__((target("avx"))) void avx_leaf(const VectorTree& tree, const double* point, std::int32_t first,
                                             std::int32_t count, double* out) {
    std::int32_t n = 0;
    for (; n + 8 <= count; n += 8) {
        const EightDistances d = eight_distances(tree, point, first + n);
        _mm256_storeu_pd(out + n, d.low);
        _mm256_storeu_pd(out + n + 4, d.high);
    }
    // Clean upper register halves before SSE code runs again (the compiler does not
    // insert this for a function with a target attribute).
    _mm256_zeroupper();
    // Fewer than eight positions are left, and storing a full group would write past out[count -
    // 1]. With count = 21, two groups fill out[0 .. 15] and this call fills out[16 .. 20].
    scalar_leaf(tree, point, first + n, count - n, out + n);
}

#endif

// Does not ask the processor: callers check leaf_routine_available first, as running avx_leaf
// without AVX would fault.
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
    // Chosen once, at the first call; later calls skip the processor query.
    static const LeafRoutineFunction routine = best_routine();
    routine(tree, point, first, count, out);
}

void leaf_distances_with(LeafRoutine routine, const VectorTree& tree, const double* point, std::int32_t first,
                         std::int32_t count, double* out) {
    // An unavailable routine falls back to scalar, so a test should check availability first.
    routine_function(leaf_routine_available(routine) ? routine : LeafRoutine::scalar)(tree, point, first, count, out);
}

}  // namespace drivano
