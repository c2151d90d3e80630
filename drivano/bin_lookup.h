// The correlation bin of a squared distance without a logarithm per pair.
//
// correlation_bin (engine.h) computes trunc(ln(d2) * 12.5 + 300.0) clamped to
// 0 .. 599. That function is monotone in d2, so it is fixed by its 599 lower bin
// edges: edge[b] is the smallest double whose bin is at least b. The edges are
// found once at run time by bisection over the ordered bit patterns of the
// positive doubles, evaluating correlation_bin itself (the same log, at run time,
// so no compile-time folding can round differently at an edge).
//
// A lookup takes the exponent and the five leading mantissa bits of d2 (a cell of
// relative width at most 1/32, i.e. at most 0.39 bins, so it holds at most one
// edge) and reads one 64-bit entry: the bin at the start of the cell and, when an
// edge lies in the cell, that edge's position within the cell (the low 47 bits of
// its pattern). The bin is the base plus one when d2's own position reaches the
// edge's: for positive doubles the order of the bit patterns is the order of the
// values. Around every edge the construction compares the lookup with
// correlation_bin for 256 doubles on each side; should the library log ever be out
// of order there, the cells concerned fall back to correlation_bin itself, so the
// lookup equals correlation_bin for every double.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "drivano/divergence_state.h"

namespace drivano {

class BinLookup {
public:
    // The lookup of this process, built on first use (thread-safe).
    static const BinLookup& instance();

    int bin(double squared_distance) const {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(squared_distance);
        const std::uint64_t cell = (bits >> cell_shift) - first_cell_;
        if (cell < cell_count_) [[likely]] {
            const std::uint64_t entry = cells_[cell];
            if (entry & irregular_cell) [[unlikely]] return checked_bin(squared_distance);
            const std::uint64_t position = bits & position_mask;
            return static_cast<int>(entry & base_mask) + (position >= (entry >> edge_shift) ? 1 : 0);
        }
        return outside_cells(bits);
    }

    // edge(b), 1 <= b <= 599: the smallest double whose bin is at least b.
    double edge(int b) const { return edges_[b]; }

    // Cells that fall back to the logarithm (0 with the usual libraries).
    int irregular_cell_count() const;

    BinLookup();

private:
    static constexpr int cell_shift = 52 - 5;  // exponent and 5 mantissa bits
    static constexpr std::uint64_t position_mask = (std::uint64_t{1} << cell_shift) - 1;
    // An entry: the base bin in bits 0 .. 9, the fallback flag in bit 15, the edge's
    // position from bit 16 on (2^47, beyond every position, when the cell has none).
    static constexpr std::uint64_t base_mask = 0x3FF;
    static constexpr std::uint64_t irregular_cell = 0x8000;
    static constexpr int edge_shift = 16;
    static constexpr std::uint64_t no_edge = std::uint64_t{1} << cell_shift;
    static constexpr std::uint64_t infinity_bits = 0x7FF0000000000000ull;

    static int checked_bin(double squared_distance);
    int outside_cells(std::uint64_t bits) const {
        if (bits < (first_cell_ << cell_shift)) return 0;  // +0, subnormals, tiny
        if (bits <= infinity_bits) return correlation_bin_count - 1;  // huge, +inf
        return 0;  // NaN and negative numbers (ln gives NaN): bin 0
    }

    // edges_[b] for b = 1 .. 599; edges_[0] = 0 and edges_[600] = +inf as sentinels.
    std::array<double, correlation_bin_count + 1> edges_{};
    std::uint64_t first_cell_ = 0;  // the cell before that of edge 1
    std::uint64_t cell_count_ = 0;
    std::vector<std::uint64_t> cells_;  // an entry per cell from first_cell_ on
};

}  // namespace drivano
