// The correlation bin of a squared distance without a logarithm per pair.
//
// correlation_bin (correlation_bin.h) computes trunc(ln(d2) * 12.5 + 300.0) clamped to
// 0 .. 599. That function is monotone in d2, so it is fixed by its 599 lower bin
// edges: edge[b] is the smallest double whose bin is at least b. The edges are
// found once at run time by bisection over the ordered bit patterns of the
// positive doubles, evaluating correlation_bin itself (the same log, at run time,
// so no compile-time folding can round differently at an edge).
//
// A lookup takes the exponent and the five leading mantissa bits of d2 (a cell of
// relative width at most 1/32, i.e. at most 0.39 bins, so it holds at most one
// edge) and reads the cell: the bin at its start and the bit pattern of the edge
// inside it, if any. The bin is the base plus one when d2's pattern reaches the
// edge's: for positive doubles the order of the bit patterns is the order of the
// values. Around every edge the construction compares the lookup with
// correlation_bin for 256 doubles on each side; should the library log ever be out
// of order there, the cells concerned are marked irregular and bin() falls back to
// correlation_bin in them, so bin() equals correlation_bin for every double. With
// the usual libraries no cell is irregular, and the hot loops use regular_bin(),
// which spares the test (a call inside a loop also costs the loop its registers).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "drivano/engine/divergence_state.h"

namespace drivano {

class BinLookup {
public:
    // The lookup of this process, built on first use (thread-safe).
    static const BinLookup& instance();

    // The bin of any double.
    int bin(double squared_distance) const {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(squared_distance);
        const std::uint64_t cell = (bits >> cell_shift) - first_cell_;
        if (cell < cell_count_) [[likely]] {
            if (cells_[cell].irregular) [[unlikely]] return checked_bin(squared_distance);
            return cells_[cell].bin_of(bits);
        }
        return outside_cells(bits);
    }

    // The bin of any double when every_cell_regular(); otherwise only outside the
    // irregular cells.
    int regular_bin(double squared_distance) const {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(squared_distance);
        const std::uint64_t cell = (bits >> cell_shift) - first_cell_;
        if (cell < cell_count_) [[likely]] return cells_[cell].bin_of(bits);
        return outside_cells(bits);
    }

    bool every_cell_regular() const { return irregular_cells_ == 0; }

    // edge(b), 1 <= b <= 599: the smallest double whose bin is at least b.
    double edge(int b) const { return edges_[b]; }

    // Cells that fall back to the logarithm (0 with the usual libraries).
    int irregular_cell_count() const { return irregular_cells_; }

    BinLookup();

private:
    static constexpr int cell_shift = 52 - 5;  // exponent and 5 mantissa bits
    static constexpr std::uint64_t infinity_bits = 0x7FF0000000000000ull;

    struct Cell {
        std::uint64_t edge_bits;  // the edge inside the cell; all ones when it has none
        std::uint32_t base;       // the bin at the cell's start
        std::uint32_t irregular;  // 1: the bins of this cell come from the logarithm
        int bin_of(std::uint64_t bits) const { return static_cast<int>(base) + (bits >= edge_bits ? 1 : 0); }
    };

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
    std::vector<Cell> cells_;  // from first_cell_ on
    int irregular_cells_ = 0;
};

}  // namespace drivano
