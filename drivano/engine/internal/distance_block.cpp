/*
 * Computes squared distances in blocks, either from one vector to a run of consecutive candidates
 * or along the steps of one pair, and writes them to an array the caller supplies. The run
 * routines form a chain: each one handles the full blocks of its width and hands the remainder to
 * the next narrower one, ending in scalar_run, while the smallest distance is passed back up.
 * squared_distances_to_run enters that chain at a routine chosen once from the processor's
 * features. The step-by-step routines have only an SSE2 and a scalar form. next_equal searches
 * such an array for a given value, for instance the minimum a run returned.
 */
#include "drivano/engine/internal/distance_block.h"

#include "drivano/engine/internal/x86_simd.h"

namespace drivano {

namespace {

// One distance exactly as squared_distance computes it (sum starts at 0.0; since a
// square is never -0, 0.0 + d0^2 is d0^2, so the block routines may start with d0^2).
// `low` as the block routines keep it: a distance replaces it only when smaller,
// so NaN never does (the min instructions return their second operand then).
double lower(double d2, double low) { return d2 < low ? d2 : low; }

// The plain form, which also finishes the last candidates of every SIMD routine. It writes exactly
// count values, so a count of 0 leaves out untouched and returns initial_best.
double scalar_run(const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first, std::ptrdiff_t count, double* out) {
    double low = initial_best;
    for (std::ptrdiff_t n = 0; n < count; ++n) {
        // The candidate index moves and the step stays 0; scalar_along does the opposite, with a
        // fixed pair and a moving step.
        out[n] = squared_distance(e, i, first + n, 0);
        low = lower(out[n], low);
    }
    return low;
}

void scalar_along(const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t count, double* out) {
    for (std::ptrdiff_t t = 0; t < count; ++t) out[t] = squared_distance(e, a, b, t);
}

#if DRIVANO_HAVE_X86_SIMD

// Eight steps at once: u = x[a+t+kJ], v = x[b+t+kJ], both contiguous in t.
void sse2_along(const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t count, double* out) {
    // Added only after the last component, because adding it earlier would change the order of the
    // roundings and so possibly the last bits.
    const __m128d floor = _mm_set1_pd(distance_floor);
    std::ptrdiff_t t = 0;
    // Full blocks only, so no load goes past step count - 1 of a component. With count = 19 the
    // blocks start at 0 and 8, and the scalar loop at the end does steps 16 to 18.
    for (; t + 8 <= count; t += 8) {
        const double* u = e.x + a + t;
        const double* v = e.x + b + t;
        __m128d d0 = _mm_sub_pd(_mm_loadu_pd(u), _mm_loadu_pd(v));
        __m128d d1 = _mm_sub_pd(_mm_loadu_pd(u + 2), _mm_loadu_pd(v + 2));
        __m128d d2 = _mm_sub_pd(_mm_loadu_pd(u + 4), _mm_loadu_pd(v + 4));
        __m128d d3 = _mm_sub_pd(_mm_loadu_pd(u + 6), _mm_loadu_pd(v + 6));
        // Component 0 starts the sums outside the k loop, so m must be at least 1. The four
        // accumulators hold steps t to t + 7, two per register.
        __m128d a0 = _mm_mul_pd(d0, d0);
        __m128d a1 = _mm_mul_pd(d1, d1);
        __m128d a2 = _mm_mul_pd(d2, d2);
        __m128d a3 = _mm_mul_pd(d3, d3);
        // Components are added in ascending k, one after the other for each lane; adding them in
        // another order could round differently from squared_distance.
        for (std::ptrdiff_t k = 1; k < e.m; ++k) {
            const double* uk = u + k * e.J;
            const double* vk = v + k * e.J;
            d0 = _mm_sub_pd(_mm_loadu_pd(uk), _mm_loadu_pd(vk));
            d1 = _mm_sub_pd(_mm_loadu_pd(uk + 2), _mm_loadu_pd(vk + 2));
            d2 = _mm_sub_pd(_mm_loadu_pd(uk + 4), _mm_loadu_pd(vk + 4));
            d3 = _mm_sub_pd(_mm_loadu_pd(uk + 6), _mm_loadu_pd(vk + 6));
            a0 = _mm_add_pd(a0, _mm_mul_pd(d0, d0));
            a1 = _mm_add_pd(a1, _mm_mul_pd(d1, d1));
            a2 = _mm_add_pd(a2, _mm_mul_pd(d2, d2));
            a3 = _mm_add_pd(a3, _mm_mul_pd(d3, d3));
        }
        _mm_storeu_pd(out + t, _mm_add_pd(a0, floor));
        _mm_storeu_pd(out + t + 2, _mm_add_pd(a1, floor));
        _mm_storeu_pd(out + t + 4, _mm_add_pd(a2, floor));
        _mm_storeu_pd(out + t + 6, _mm_add_pd(a3, floor));
    }
    for (; t < count; ++t) out[t] = squared_distance(e, a, b, t);
}

// Eight candidates per step in four 2-lane registers (SSE2, part of every x86-64).
double sse2_run(const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first, std::ptrdiff_t count, double* out) {
    const double* x = e.x;
    const __m128d floor = _mm_set1_pd(distance_floor);
    // Two running minima, one fed by a0 and a2 and the other by a1 and a3, so that neither waits
    // for the other within a step. They start at initial_best, which is what remains when no block
    // runs or no distance is below it.
    __m128d low0 = _mm_set1_pd(initial_best);
    __m128d low1 = low0;
    std::ptrdiff_t n = 0;
    for (; n + 8 <= count; n += 8) {
        // Loads are unaligned because first can be any index. With first = 100 and n = 8, c points
        // at x[108], so d1 covers candidates 110 and 111.
        const double* c = x + first + n;
        __m128d r = _mm_set1_pd(x[i]);
        __m128d d0 = _mm_sub_pd(r, _mm_loadu_pd(c));
        __m128d d1 = _mm_sub_pd(r, _mm_loadu_pd(c + 2));
        __m128d d2 = _mm_sub_pd(r, _mm_loadu_pd(c + 4));
        __m128d d3 = _mm_sub_pd(r, _mm_loadu_pd(c + 6));
        __m128d a0 = _mm_mul_pd(d0, d0);
        __m128d a1 = _mm_mul_pd(d1, d1);
        __m128d a2 = _mm_mul_pd(d2, d2);
        __m128d a3 = _mm_mul_pd(d3, d3);
        for (std::ptrdiff_t k = 1; k < e.m; ++k) {
            // The same eight candidates, one component further: with J = 5 and k = 2, a c at
            // x[108] gives a ck at x[118]. The fixed vector's component k is a single value, so it
            // is repeated in both lanes of r.
            const double* ck = c + k * e.J;
            r = _mm_set1_pd(x[i + k * e.J]);
            d0 = _mm_sub_pd(r, _mm_loadu_pd(ck));
            d1 = _mm_sub_pd(r, _mm_loadu_pd(ck + 2));
            d2 = _mm_sub_pd(r, _mm_loadu_pd(ck + 4));
            d3 = _mm_sub_pd(r, _mm_loadu_pd(ck + 6));
            a0 = _mm_add_pd(a0, _mm_mul_pd(d0, d0));
            a1 = _mm_add_pd(a1, _mm_mul_pd(d1, d1));
            a2 = _mm_add_pd(a2, _mm_mul_pd(d2, d2));
            a3 = _mm_add_pd(a3, _mm_mul_pd(d3, d3));
        }
        a0 = _mm_add_pd(a0, floor);
        a1 = _mm_add_pd(a1, floor);
        a2 = _mm_add_pd(a2, floor);
        a3 = _mm_add_pd(a3, floor);
        _mm_storeu_pd(out + n, a0);
        _mm_storeu_pd(out + n + 2, a1);
        _mm_storeu_pd(out + n + 4, a2);
        _mm_storeu_pd(out + n + 6, a3);
        // The running minimum must stay the last operand. A NaN in a2 then yields low0, and a NaN
        // in a0 yields the inner result; with the operands swapped, a NaN would enter the minimum.
        low0 = _mm_min_pd(a0, _mm_min_pd(a2, low0));
        low1 = _mm_min_pd(a1, _mm_min_pd(a3, low1));
    }
    double lanes[4];
    _mm_storeu_pd(lanes, low0);
    _mm_storeu_pd(lanes + 2, low1);
    // The remainder, at most 7 candidates, goes on at the same offset in the candidates and in
    // out. Its minimum starts afresh from initial_best and is merged with the four lanes below.
    const double low = scalar_run(e, i, first + n, count - n, out + n);
    return lower(lower(lanes[0], lanes[1]), lower(lower(lanes[2], lanes[3]), low));
}

// Sixteen candidates per step in four 4-lane registers, on processors with AVX. Only
// add, subtract and multiply: no fused multiply-add is ever formed.
__attribute__((target("avx"))) double avx_run(const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first,
                                              std::ptrdiff_t count, double* out) {
    // Must run only on a processor with AVX: the target attribute lets the compiler emit these
    // instructions here whatever the build's baseline, and nothing inside checks for them.
    const double* x = e.x;
    const __m256d floor = _mm256_set1_pd(distance_floor);
    __m256d low0 = _mm256_set1_pd(initial_best);
    __m256d low1 = low0;
    std::ptrdiff_t n = 0;
    // A run shorter than 16 skips the loop, leaves the lanes at initial_best and goes to sse2_run
    // as a whole.
    for (; n + 16 <= count; n += 16) {
        const double* c = x + first + n;
        __m256d r = _mm256_set1_pd(x[i]);
        __m256d d0 = _mm256_sub_pd(r, _mm256_loadu_pd(c));
        __m256d d1 = _mm256_sub_pd(r, _mm256_loadu_pd(c + 4));
        __m256d d2 = _mm256_sub_pd(r, _mm256_loadu_pd(c + 8));
        __m256d d3 = _mm256_sub_pd(r, _mm256_loadu_pd(c + 12));
        __m256d a0 = _mm256_mul_pd(d0, d0);
        __m256d a1 = _mm256_mul_pd(d1, d1);
        __m256d a2 = _mm256_mul_pd(d2, d2);
        __m256d a3 = _mm256_mul_pd(d3, d3);
        for (std::ptrdiff_t k = 1; k < e.m; ++k) {
            const double* ck = c + k * e.J;
            r = _mm256_set1_pd(x[i + k * e.J]);
            d0 = _mm256_sub_pd(r, _mm256_loadu_pd(ck));
            d1 = _mm256_sub_pd(r, _mm256_loadu_pd(ck + 4));
            d2 = _mm256_sub_pd(r, _mm256_loadu_pd(ck + 8));
            d3 = _mm256_sub_pd(r, _mm256_loadu_pd(ck + 12));
            a0 = _mm256_add_pd(a0, _mm256_mul_pd(d0, d0));
            a1 = _mm256_add_pd(a1, _mm256_mul_pd(d1, d1));
            a2 = _mm256_add_pd(a2, _mm256_mul_pd(d2, d2));
            a3 = _mm256_add_pd(a3, _mm256_mul_pd(d3, d3));
        }
        a0 = _mm256_add_pd(a0, floor);
        a1 = _mm256_add_pd(a1, floor);
        a2 = _mm256_add_pd(a2, floor);
        a3 = _mm256_add_pd(a3, floor);
        _mm256_storeu_pd(out + n, a0);
        _mm256_storeu_pd(out + n + 4, a1);
        _mm256_storeu_pd(out + n + 8, a2);
        _mm256_storeu_pd(out + n + 12, a3);
        // Same operand order as in sse2_run, for the same reason: the running minimum comes last
        // so that a NaN distance is passed over.
        low0 = _mm256_min_pd(a0, _mm256_min_pd(a2, low0));
        low1 = _mm256_min_pd(a1, _mm256_min_pd(a3, low1));
    }
    // The minima are saved to memory first, since the clearing below discards the upper halves of
    // the registers that hold them.
    double lanes[8];
    _mm256_storeu_pd(lanes, low0);
    _mm256_storeu_pd(lanes + 4, low1);
    // Clean upper register halves before any SSE code runs again (the compiler does
    // not insert this for a function with a target attribute): otherwise every later
    // SSE instruction, the library's log among them, pays for the mixed state.
    _mm256_zeroupper();
    // At most 15 candidates are left, so sse2_run does one block of 8 at most and leaves the rest
    // to scalar_run.
    double low = sse2_run(e, i, first + n, count - n, out + n);
    for (const double lane : lanes) low = lower(lane, low);
    return low;
}

// Thirty-two candidates per step in four 8-lane registers, on processors with
// AVX-512; the same operations as avx_run.
__attribute__((target("avx512f"))) double avx512_run(const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first,
                                                     std::ptrdiff_t count, double* out) {
    // Needs AVX-512F, and also AVX for the remainder it hands to avx_run; the caller must have
    // checked the processor.
    const double* x = e.x;
    const __m512d floor = _mm512_set1_pd(distance_floor);
    __m512d low0 = _mm512_set1_pd(initial_best);
    __m512d low1 = low0;
    std::ptrdiff_t n = 0;
    for (; n + 32 <= count; n += 32) {
        const double* c = x + first + n;
        __m512d r = _mm512_set1_pd(x[i]);
        __m512d d0 = _mm512_sub_pd(r, _mm512_loadu_pd(c));
        __m512d d1 = _mm512_sub_pd(r, _mm512_loadu_pd(c + 8));
        __m512d d2 = _mm512_sub_pd(r, _mm512_loadu_pd(c + 16));
        __m512d d3 = _mm512_sub_pd(r, _mm512_loadu_pd(c + 24));
        __m512d a0 = _mm512_mul_pd(d0, d0);
        __m512d a1 = _mm512_mul_pd(d1, d1);
        __m512d a2 = _mm512_mul_pd(d2, d2);
        __m512d a3 = _mm512_mul_pd(d3, d3);
        for (std::ptrdiff_t k = 1; k < e.m; ++k) {
            const double* ck = c + k * e.J;
            r = _mm512_set1_pd(x[i + k * e.J]);
            d0 = _mm512_sub_pd(r, _mm512_loadu_pd(ck));
            d1 = _mm512_sub_pd(r, _mm512_loadu_pd(ck + 8));
            d2 = _mm512_sub_pd(r, _mm512_loadu_pd(ck + 16));
            d3 = _mm512_sub_pd(r, _mm512_loadu_pd(ck + 24));
            a0 = _mm512_add_pd(a0, _mm512_mul_pd(d0, d0));
            a1 = _mm512_add_pd(a1, _mm512_mul_pd(d1, d1));
            a2 = _mm512_add_pd(a2, _mm512_mul_pd(d2, d2));
            a3 = _mm512_add_pd(a3, _mm512_mul_pd(d3, d3));
        }
        a0 = _mm512_add_pd(a0, floor);
        a1 = _mm512_add_pd(a1, floor);
        a2 = _mm512_add_pd(a2, floor);
        a3 = _mm512_add_pd(a3, floor);
        _mm512_storeu_pd(out + n, a0);
        _mm512_storeu_pd(out + n + 8, a1);
        _mm512_storeu_pd(out + n + 16, a2);
        _mm512_storeu_pd(out + n + 24, a3);
        // Here too the running minimum is the last operand, so a NaN distance leaves it as it was.
        low0 = _mm512_min_pd(a0, _mm512_min_pd(a2, low0));
        low1 = _mm512_min_pd(a1, _mm512_min_pd(a3, low1));
    }
    double lanes[16];
    _mm512_storeu_pd(lanes, low0);
    _mm512_storeu_pd(lanes + 8, low1);
    _mm256_zeroupper();
    // With count = 61 the loop above does 32 candidates, avx_run 16, sse2_run 8 and scalar_run the
    // last 5. Each call gets first and out advanced by the same amount, so out[n] still belongs to
    // candidate first + n.
    double low = avx_run(e, i, first + n, count - n, out + n);
    for (const double lane : lanes) low = lower(lane, low);
    return low;
}

using RunRoutine = double (*)(const Embedding&, std::ptrdiff_t, std::ptrdiff_t, std::ptrdiff_t, double*);

// Tests the widest set first: a processor with AVX-512 also reports AVX, so the reverse order
// would never select avx512_run. SSE2 needs no test, being part of x86-64.
RunRoutine best_run_routine() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return avx512_run;
    return __builtin_cpu_supports("avx") ? avx_run : sse2_run;
}

#endif

}  // namespace

double squared_distances_to_run(const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first, std::ptrdiff_t count,
                                double* out) {
#if DRIVANO_HAVE_X86_SIMD
    // Chosen on the first call and kept for the life of the process. Initialisation of a local
    // static is thread-safe, so the first calls may come from several threads at once.
    static const RunRoutine routine = best_run_routine();
    return routine(e, i, first, count, out);
#else
    return scalar_run(e, i, first, count, out);
#endif
}

void squared_distances_along(const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t count,
                             double* out) {
#if DRIVANO_HAVE_X86_SIMD
    // No dispatch here: SSE2 is the widest form this direction has.
    sse2_along(e, a, b, count, out);
#else
    scalar_along(e, a, b, count, out);
#endif
}

// Compares with ==, so a NaN value matches nothing and gives count, as does a from at or beyond
// count. A minimum returned by a run is a copy of one of the stored distances, so it is found
// exactly, unless it is initial_best because no distance was below it.
std::ptrdiff_t next_equal(const double* d2, std::ptrdiff_t from, std::ptrdiff_t count, double value) {
    std::ptrdiff_t k = from;
#if DRIVANO_HAVE_X86_SIMD
    // Four at a time: two compares and one mask test.
    const __m128d wanted = _mm_set1_pd(value);
    for (; k + 4 <= count; k += 4) {
        const __m128d low = _mm_cmpeq_pd(_mm_loadu_pd(d2 + k), wanted);
        const __m128d high = _mm_cmpeq_pd(_mm_loadu_pd(d2 + k + 2), wanted);
        // Stops at the start of the block that holds a match and lets the scalar loop find which
        // element it is, which keeps the result the first match. With from = 2, count = 12 and the
        // match at 9, the block 6 to 9 stops the loop, and the scalar loop walks from 6 to 9.
        if (_mm_movemask_pd(_mm_or_pd(low, high)) != 0) break;
    }
#endif
    for (; k < count; ++k) {
        if (d2[k] == value) return k;
    }
    return count;
}

// Tells whether the processor can run the routine itself; for the step-by-step direction it says
// nothing, since there is no AVX form of it.
bool distance_routine_available(DistanceRoutine routine) {
    switch (routine) {
        case DistanceRoutine::scalar: return true;
#if DRIVANO_HAVE_X86_SIMD
        case DistanceRoutine::sse2: return true;
        case DistanceRoutine::avx: __builtin_cpu_init(); return __builtin_cpu_supports("avx");
        case DistanceRoutine::avx512: __builtin_cpu_init(); return __builtin_cpu_supports("avx512f");
#else
        case DistanceRoutine::sse2:
        case DistanceRoutine::avx:
        case DistanceRoutine::avx512: return false;
#endif
    }
    return false;
}

double squared_distances_with(DistanceRoutine routine, const Embedding& e, std::ptrdiff_t i, std::ptrdiff_t first,
                              std::ptrdiff_t count, double* out) {
    // Running a routine the processor lacks would end in an illegal instruction, so scalar_run
    // takes its place. The caller is not told, so a test should ask distance_routine_available
    // first, or it may compare the scalar form with itself.
    if (!distance_routine_available(routine)) routine = DistanceRoutine::scalar;
    switch (routine) {
        case DistanceRoutine::scalar: return scalar_run(e, i, first, count, out);
#if DRIVANO_HAVE_X86_SIMD
        case DistanceRoutine::sse2: return sse2_run(e, i, first, count, out);
        case DistanceRoutine::avx: return avx_run(e, i, first, count, out);
        case DistanceRoutine::avx512: return avx512_run(e, i, first, count, out);
#else
        default: return scalar_run(e, i, first, count, out);
#endif
    }
    return scalar_run(e, i, first, count, out);
}

void squared_distances_along_with(DistanceRoutine routine, const Embedding& e, std::ptrdiff_t a, std::ptrdiff_t b,
                                  std::ptrdiff_t count, double* out) {
#if DRIVANO_HAVE_X86_SIMD
    // sse2, avx and avx512 all lead to the same SSE2 code here, so no availability check is
    // needed.
    if (routine != DistanceRoutine::scalar) {
        sse2_along(e, a, b, count, out);
        return;
    }
#endif
    (void)routine;
    scalar_along(e, a, b, count, out);
}

}  // namespace drivano
