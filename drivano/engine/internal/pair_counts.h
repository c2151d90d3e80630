// The histogram of the examined pairs of the neighbour search, and the counting of
// a block of squared distances into it.
//
// The vector routine (AVX-512) estimates a distance's bin position
// 12.5 ln(d2) + 300 in single precision from its high word (exponent and 20
// mantissa bits): the exponent's share, a table of logarithms for the leading
// mantissa bits and a short series for the rest. The estimate is within 1.2e-4
// of the exact position, so its integer part is the bin whenever the estimate
// lies farther than bin_doubt_margin from a whole number. A group of distances with
// one estimate that close, or with a NaN distance, takes the exact bin lookup
// (BinLookup::regular_bin) instead. At first use the routine is held against the
// exact lookup around all 599 edges; if it disagrees anywhere it is not used, and
// neither is it while the lookup itself needs the logarithm somewhere (an
// out-of-order library log). Without AVX-512 the exact lookup counts every pair: an
// AVX2 form of the estimate (eight lanes, the table in registers) measured slower
// than the lookup.
#pragma once

#include <array>
#include <cstdint>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/bin_lookup.h"

namespace drivano {

// Pair counts per bin in several copies, so that neighbouring candidates in one
// bin (the usual case: the distances of a smooth series change slowly from one
// candidate to the next) do not wait on each other's increments. Which copy a
// candidate goes to is of no meaning; only the sum over the copies is. The copies
// count modulo 2^32: a search taken back (take_back_pairs) on another thread than
// the one that counted it leaves one set of counts "below zero". Before the pairs
// counted or taken back since the last fold could reach 2^30, the copies are
// folded into 64-bit totals (their sum per bin, read as a signed 32-bit number, is
// then exact), so that a bin may hold any number of pairs (a long series has more
// than 2^32 in some bins).
struct PairCounts {
    static constexpr int copies = 8;
    static constexpr std::uint32_t most_unfolded = std::uint32_t{1} << 30;
    std::array<std::uint32_t, copies * correlation_bin_count> count{};
    std::array<std::int64_t, correlation_bin_count> folded{};
    std::uint32_t unfolded = 0;  // pairs counted or taken back since the last fold

    // Makes room for `pairs` more (at most a block) before they are counted.
    void make_room(int pairs) {
        if (unfolded + static_cast<std::uint32_t>(pairs) > most_unfolded) fold();
        unfolded += static_cast<std::uint32_t>(pairs);
    }
    void fold() {
        for (int b = 0; b < correlation_bin_count; ++b) {
            std::uint32_t sum = 0;
            for (int c = 0; c < copies; ++c) {
                sum += count[c * correlation_bin_count + b];
                count[c * correlation_bin_count + b] = 0;
            }
            folded[b] += static_cast<std::int32_t>(sum);
        }
        unfolded = 0;
    }
    // Adds the counts into per-bin totals and zeroes them.
    template <typename Total>
    void move_into(Total* totals) {
        fold();
        for (int b = 0; b < correlation_bin_count; ++b) {
            totals[b] += static_cast<Total>(folded[b]);
            folded[b] = 0;
        }
    }
    void clear() {
        count.fill(0);
        folded.fill(0);
        unfolded = 0;
    }
};

inline constexpr std::uint32_t count_one = 1;
inline constexpr std::uint32_t take_back_one = ~std::uint32_t{0};  // minus one modulo 2^32

// Adds `step` (count_one or take_back_one) to the bin of each of d2[0 .. n-1],
// with the vector routine where this processor has it and it passed its check;
// every routine gives the bins of correlation_bin (correlation_bin.h).
void count_pairs(const double* d2, int n, PairCounts& counts, std::uint32_t step);

// An estimate this close to a whole number is not trusted.
inline constexpr float bin_doubt_margin = 1e-3f;

// The routines one by one, so that tests can hold each against correlation_bin.
enum class BinRoutine { scalar, avx512 };
// The processor has it and it passed the check at first use.
bool bin_routine_available(BinRoutine routine);
void count_pairs_with(BinRoutine routine, const double* d2, int n, PairCounts& counts, std::uint32_t step);
// bin[k] = the bin of d2[k], as count_pairs_with counts it.
void bins_with(BinRoutine routine, const double* d2, int n, int* bin);
// position[k] = the routine's estimate of 12.5 ln(d2[k]) + 300 for normal positive
// finite d2[k] (the scalar routine: the exact value in single precision).
void bin_positions_with(BinRoutine routine, const double* d2, int n, float* position);

}  // namespace drivano
