#include "drivano/engine/internal/pair_counts.h"

#include <bit>
#include <cmath>
#include <vector>

#include "drivano/engine/internal/x86_simd.h"

namespace drivano {

namespace {

constexpr int copies = PairCounts::copies;
constexpr int last_bin = correlation_bin_count - 1;

// Candidate k of a block goes to copy k mod copies.
template <typename BinOf>
void count_with(BinOf bin_of, const double* d2, int n, std::uint32_t* count, std::uint32_t step) {
    int k = 0;
    for (; k + copies <= n; k += copies) {
#pragma GCC unroll 8
        for (int c = 0; c < copies; ++c) count[c * correlation_bin_count + bin_of(d2[k + c])] += step;
    }
    for (; k < n; ++k) count[bin_of(d2[k])] += step;
}

void scalar_count(const double* d2, int n, std::uint32_t* count, std::uint32_t step) {
    const BinLookup& lookup = BinLookup::instance();
    if (lookup.every_cell_regular()) [[likely]] {
        const BinLookup::RegularCells cells = lookup.regular_cells();
        count_with([cells](double d) { return cells.bin(d); }, d2, n, count, step);
    } else {
        count_with([&lookup](double d) { return lookup.bin(d); }, d2, n, count, step);
    }
}

void scalar_bins(const double* d2, int n, int* bin) {
    const BinLookup& lookup = BinLookup::instance();
    for (int k = 0; k < n; ++k) bin[k] = lookup.bin(d2[k]);
}

#if DRIVANO_HAVE_X86_SIMD

// The estimate of the bin position 12.5 ln(d2) + 300 of a double with high word
// h (positive, normal, finite): with E its unbiased exponent, f = c + t its
// mantissa cut to 20 bits, c = 1 + j/16 (j the four leading mantissa bits) and
// t < 1/16 the rest,
//   12.5 ln(d2) + 300 ~ E * 12.5 ln 2 + (300 + 12.5 ln c) + 12.5 ln(1 + u),  u = t / c,
// with ln(1 + u) by its alternating series up to u^3. Error bounds, in bins:
// cutting the mantissa 1.2e-5 (low by at most that), the series 4.8e-5, the
// single-precision roundings up to about 1e-4 near the ends of the 600 bins; the
// tests measure at most 1.2e-4 over the whole range, well below
// bin_doubt_margin = 1e-3.
struct EstimateTables {
    alignas(64) float reciprocal[16];     // 1/c
    alignas(64) float offset_log[16];     // 300 + 12.5 ln c
};

const EstimateTables& estimate_tables() {
    static const EstimateTables tables = [] {
        EstimateTables made{};
        for (int j = 0; j < 16; ++j) {
            const double c = 1.0 + j / 16.0;
            made.reciprocal[j] = static_cast<float>(1.0 / c);
            made.offset_log[j] = static_cast<float>(300.0 + 12.5 * std::log(c));
        }
        return made;
    }();
    return tables;
}

constexpr float scaled_ln2 = static_cast<float>(12.5 * 0.693147180559945309417);
constexpr std::int32_t infinity_word = 0x7FF00000;  // high word of +inf; above it only NaNs
constexpr float two_to_minus_20 = 1.0f / 1048576.0f;

// Adds `step` to the four counters whose indices the lanes hold. Through general
// registers: a vector stored and read back lane by lane waits for the store.
__attribute__((target("avx512f"))) inline void add_four(__m128i at, std::uint32_t* count, std::uint32_t step) {
    const std::uint64_t low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(at));
    const std::uint64_t high = static_cast<std::uint64_t>(_mm_extract_epi64(at, 1));
    count[static_cast<std::uint32_t>(low)] += step;
    count[low >> 32] += step;
    count[static_cast<std::uint32_t>(high)] += step;
    count[high >> 32] += step;
}

// Sixteen distances per group.

__attribute__((target("avx512f"))) inline __m512i high_words16(const double* d2) {
    const __m512i low = _mm512_loadu_si512(d2);
    const __m512i high = _mm512_loadu_si512(d2 + 8);
    const __m512i odd = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    return _mm512_permutex2var_epi32(low, odd, high);
}

__attribute__((target("avx512f"))) inline __m512 position16(__m512i word, const EstimateTables& tables) {
    const __m512 exponent = _mm512_sub_ps(_mm512_cvtepi32_ps(_mm512_srai_epi32(word, 20)), _mm512_set1_ps(1023.0f));
    const __m512i j = _mm512_srli_epi32(word, 16);  // the permutation reads its low 4 bits
    const __m512 t = _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_and_si512(word, _mm512_set1_epi32(0xFFFF))),
                                   _mm512_set1_ps(two_to_minus_20));
    const __m512 u = _mm512_mul_ps(t, _mm512_permutexvar_ps(j, _mm512_load_ps(tables.reciprocal)));
    __m512 series = _mm512_add_ps(_mm512_set1_ps(-12.5f / 2), _mm512_mul_ps(u, _mm512_set1_ps(12.5f / 3)));
    series = _mm512_add_ps(_mm512_set1_ps(12.5f), _mm512_mul_ps(u, series));
    series = _mm512_mul_ps(u, series);
    const __m512 mantissa_part = _mm512_add_ps(_mm512_permutexvar_ps(j, _mm512_load_ps(tables.offset_log)), series);
    return _mm512_add_ps(_mm512_mul_ps(exponent, _mm512_set1_ps(scaled_ln2)), mantissa_part);
}

// The bins of d2[0 .. 15]; false when one of them must come from the exact lookup:
// an estimate within the margin of a whole number, or a high word of +inf or a NaN
// (the two share high words). Zero, negative and subnormal distances estimate far
// below 0 and huge finite ones far above 599: the clamp gives their bins.
__attribute__((target("avx512f"))) inline bool bins16(const double* d2, const EstimateTables& tables, __m512i& bin) {
    const __m512i word = high_words16(d2);
    const __m512 position = position16(word, tables);
    const __m512 whole = _mm512_roundscale_ps(position, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    // The fraction is near 0 or near 1 exactly when it is far from 1/2.
    const __m512 off_centre = _mm512_abs_ps(_mm512_sub_ps(_mm512_sub_ps(position, whole), _mm512_set1_ps(0.5f)));
    const __mmask16 doubtful = _mm512_cmp_ps_mask(off_centre, _mm512_set1_ps(0.5f - bin_doubt_margin), _CMP_GT_OQ) |
                               _mm512_cmpge_epi32_mask(word, _mm512_set1_epi32(infinity_word));
    bin = _mm512_min_epi32(_mm512_max_epi32(_mm512_cvttps_epi32(whole), _mm512_setzero_si512()),
                           _mm512_set1_epi32(last_bin));
    return doubtful == 0;
}

__attribute__((target("avx512f"))) void avx512_count(const double* d2, int n, std::uint32_t* count,
                                                     std::uint32_t step) {
    const EstimateTables& tables = estimate_tables();
    const BinLookup& lookup = BinLookup::instance();
    // Lane l counts into copy l mod 8.
    const __m512i copy_start = _mm512_mullo_epi32(
        _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7), _mm512_set1_epi32(correlation_bin_count));
    const auto exact = [&lookup](double d) { return lookup.regular_bin(d); };
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        __m512i bin;
        if (bins16(d2 + k, tables, bin)) [[likely]] {
            const __m512i at = _mm512_add_epi32(bin, copy_start);
            add_four(_mm512_castsi512_si128(at), count, step);
            add_four(_mm512_extracti32x4_epi32(at, 1), count, step);
            add_four(_mm512_extracti32x4_epi32(at, 2), count, step);
            add_four(_mm512_extracti32x4_epi32(at, 3), count, step);
        } else {
            count_with(exact, d2 + k, 16, count, step);
        }
    }
    _mm256_zeroupper();
    count_with(exact, d2 + k, n - k, count, step);
}

__attribute__((target("avx512f"))) void avx512_bins(const double* d2, int n, int* bin) {
    const EstimateTables& tables = estimate_tables();
    const BinLookup& lookup = BinLookup::instance();
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        __m512i group;
        if (bins16(d2 + k, tables, group)) {
            _mm512_storeu_si512(bin + k, group);
        } else {
            for (int c = 0; c < 16; ++c) bin[k + c] = lookup.regular_bin(d2[k + c]);
        }
    }
    _mm256_zeroupper();
    for (; k < n; ++k) bin[k] = lookup.regular_bin(d2[k]);
}

__attribute__((target("avx512f"))) void avx512_positions(const double* d2, int n, float* position) {
    const EstimateTables& tables = estimate_tables();
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        _mm512_storeu_ps(position + k, position16(high_words16(d2 + k), tables));
    }
    _mm256_zeroupper();
    for (; k < n; ++k) position[k] = static_cast<float>(12.5 * std::log(d2[k]) + 300.0);
}

bool processor_has(BinRoutine routine) {
    __builtin_cpu_init();
    switch (routine) {
        case BinRoutine::scalar: return true;
        case BinRoutine::avx512: return __builtin_cpu_supports("avx512f");
    }
    return false;
}

#endif

void raw_bins(BinRoutine routine, const double* d2, int n, int* bin) {
    switch (routine) {
#if DRIVANO_HAVE_X86_SIMD
        case BinRoutine::avx512: avx512_bins(d2, n, bin); return;
#endif
        default: scalar_bins(d2, n, bin); return;
    }
}

// The check at first use: 256 doubles on each side of every edge, and the edges
// scaled by a few relative steps, must get the exact lookup's bins.
bool agrees_at_every_edge(BinRoutine routine) {
    const BinLookup& lookup = BinLookup::instance();
    constexpr int side = 256;
    std::vector<double> d2;
    d2.reserve(static_cast<std::size_t>(last_bin) * (2 * side + 5));
    for (int b = 1; b <= last_bin; ++b) {
        const std::int64_t edge = std::bit_cast<std::int64_t>(lookup.edge(b));
        for (std::int64_t offset = -side; offset <= side; ++offset) d2.push_back(std::bit_cast<double>(edge + offset));
        for (const double factor : {1.0 - 1e-4, 1.0 - 1e-6, 1.0 + 1e-6, 1.0 + 1e-4}) d2.push_back(lookup.edge(b) * factor);
    }
    std::vector<int> bin(d2.size());
    raw_bins(routine, d2.data(), static_cast<int>(d2.size()), bin.data());
    for (std::size_t k = 0; k < d2.size(); ++k) {
        if (bin[k] != lookup.bin(d2[k])) return false;
    }
    return true;
}

bool usable(BinRoutine routine) {
    if (routine == BinRoutine::scalar) return true;
#if DRIVANO_HAVE_X86_SIMD
    return processor_has(routine) && BinLookup::instance().every_cell_regular() && agrees_at_every_edge(routine);
#else
    return false;
#endif
}

BinRoutine best_routine() {
    if (usable(BinRoutine::avx512)) return BinRoutine::avx512;
    return BinRoutine::scalar;
}

}  // namespace

bool bin_routine_available(BinRoutine routine) {
    static const bool avx512 = usable(BinRoutine::avx512);
    switch (routine) {
        case BinRoutine::scalar: return true;
        case BinRoutine::avx512: return avx512;
    }
    return false;
}

namespace {

using CountRoutine = void (*)(const double*, int, std::uint32_t*, std::uint32_t);

CountRoutine count_routine(BinRoutine routine) {
    switch (bin_routine_available(routine) ? routine : BinRoutine::scalar) {
#if DRIVANO_HAVE_X86_SIMD
        case BinRoutine::avx512: return avx512_count;
#endif
        default: return scalar_count;
    }
}

}  // namespace

void count_pairs_with(BinRoutine routine, const double* d2, int n, PairCounts& counts, std::uint32_t step) {
    counts.make_room(n);
    count_routine(routine)(d2, n, counts.count.data(), step);
}

void count_pairs(const double* d2, int n, PairCounts& counts, std::uint32_t step) {
    static const CountRoutine routine = count_routine(best_routine());
    counts.make_room(n);
    routine(d2, n, counts.count.data(), step);
}

void bins_with(BinRoutine routine, const double* d2, int n, int* bin) {
    raw_bins(bin_routine_available(routine) ? routine : BinRoutine::scalar, d2, n, bin);
}

void bin_positions_with(BinRoutine routine, const double* d2, int n, float* position) {
    switch (bin_routine_available(routine) ? routine : BinRoutine::scalar) {
#if DRIVANO_HAVE_X86_SIMD
        case BinRoutine::avx512: avx512_positions(d2, n, position); return;
#endif
        default:
            for (int k = 0; k < n; ++k) position[k] = static_cast<float>(12.5 * std::log(d2[k]) + 300.0);
            return;
    }
}

}  // namespace drivano
