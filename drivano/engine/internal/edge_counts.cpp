#include "drivano/engine/internal/edge_counts.h"

#include "drivano/engine/internal/leaf_distance_kernels.h"

namespace drivano {

namespace {

using EdgeRoutineFunction = void (*)(const VectorTree&, const double*, std::int32_t, std::int32_t, const double*, int,
                                     std::uint64_t*);

// reached[j] = how many of the distances reach edges[j]; the counts per bin are
// their differences (a distance that reaches an edge reaches every lower one).
void add_differences(std::int32_t count, const std::uint64_t* reached, int edge_count, std::uint64_t* counts) {
    std::uint64_t below = static_cast<std::uint64_t>(count);
    for (int j = 0; j < edge_count; ++j) {
        counts[j] += below - reached[j];
        below = reached[j];
    }
    counts[edge_count] += below;
}

void scalar_edges(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count,
                  const double* edges, int edge_count, std::uint64_t* counts) {
    std::uint64_t reached[most_compared_edges] = {};
    for (std::int32_t n = 0; n < count; ++n) {
        const double d2 = leaf_distance(tree, point, first + n);
        for (int j = 0; j < edge_count; ++j) reached[j] += d2 >= edges[j] ? 1 : 0;
    }
    add_differences(count, reached, edge_count, counts);
}

#if DRIVANO_HAVE_X86_SIMD

// How many of eight distances reach `edge`.
__attribute__((target("avx,popcnt"))) inline std::uint64_t reaching(const EightDistances& d, __m256d edge,
                                                                    unsigned lanes = 0xFF) {
    const int mask = _mm256_movemask_pd(_mm256_cmp_pd(d.low, edge, _CMP_GE_OQ)) |
                     (_mm256_movemask_pd(_mm256_cmp_pd(d.high, edge, _CMP_GE_OQ)) << 4);
    return static_cast<std::uint64_t>(__builtin_popcount(static_cast<unsigned>(mask) & lanes));
}

// Sixteen positions per step, as two independent groups of eight, so that the sums
// of one group proceed while the other's wait on their additions.
__attribute__((target("avx,popcnt"))) void avx_edges(const VectorTree& tree, const double* point, std::int32_t first,
                                                     std::int32_t count, const double* edges, int edge_count,
                                                     std::uint64_t* counts) {
    std::uint64_t reached[most_compared_edges] = {};
    std::int32_t n = 0;
    for (; n + 16 <= count; n += 16) {
        const EightDistances a = eight_distances(tree, point, first + n);
        const EightDistances b = eight_distances(tree, point, first + n + 8);
        for (int j = 0; j < edge_count; ++j) {
            const __m256d edge = _mm256_set1_pd(edges[j]);
            reached[j] += reaching(a, edge) + reaching(b, edge);
        }
    }
    for (; n < count; n += 8) {
        // The last group may reach past the run (the tree pads its coordinates for
        // that): the lanes beyond it are left out of the counts.
        const unsigned lanes = count - n >= 8 ? 0xFFu : (1u << (count - n)) - 1u;
        const EightDistances a = eight_distances(tree, point, first + n);
        for (int j = 0; j < edge_count; ++j) reached[j] += reaching(a, _mm256_set1_pd(edges[j]), lanes);
    }
    // Clean upper register halves before SSE code runs again (the compiler does not
    // insert this for a function with a target attribute).
    _mm256_zeroupper();
    add_differences(count, reached, edge_count, counts);
}

#endif

EdgeRoutineFunction routine_function(EdgeRoutine routine) {
#if DRIVANO_HAVE_X86_SIMD
    if (routine == EdgeRoutine::avx) return avx_edges;
#endif
    (void)routine;
    return scalar_edges;
}

}  // namespace

bool edge_routine_available(EdgeRoutine routine) {
    switch (routine) {
        case EdgeRoutine::scalar: return true;
#if DRIVANO_HAVE_X86_SIMD
        case EdgeRoutine::avx:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx") && __builtin_cpu_supports("popcnt");
#else
        case EdgeRoutine::avx: return false;
#endif
    }
    return false;
}

void count_by_edges(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count,
                    const double* edges, int edge_count, std::uint64_t* counts) {
    static const EdgeRoutineFunction routine =
        routine_function(edge_routine_available(EdgeRoutine::avx) ? EdgeRoutine::avx : EdgeRoutine::scalar);
    routine(tree, point, first, count, edges, edge_count, counts);
}

void count_by_edges_with(EdgeRoutine routine, const VectorTree& tree, const double* point, std::int32_t first,
                         std::int32_t count, const double* edges, int edge_count, std::uint64_t* counts) {
    routine_function(edge_routine_available(routine) ? routine : EdgeRoutine::scalar)(tree, point, first, count, edges,
                                                                                      edge_count, counts);
}

}  // namespace drivano
