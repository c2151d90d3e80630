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
// edge) and reads the cell, one 64-bit word: the bin at its start and where in
// the cell its edge lies, if it has one. The bin is the base plus one when d2's
// pattern reaches the edge's: for positive doubles the order of the bit patterns
// is the order of the values. Around every edge the construction compares the lookup with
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
            if (irregular_[cell]) [[unlikely]] return checked_bin(squared_distance);
            return bin_in_cell(cells_[cell], bits);
        }
        return outside_cells(bits, first_cell_);
    }

    // The bin of any double when every_cell_regular(); otherwise only outside the
    // irregular cells.
    int regular_bin(double squared_distance) const { return regular_cells().bin(squared_distance); }

    // regular_bin's tables by value, for a loop that keeps them in its registers
    // (through the lookup itself, each pair would read them again: the compiler
    // cannot tell that the counts a loop writes are not the lookup's fields).
    struct RegularCells {
        const std::uint64_t* cells;
        std::uint64_t first_cell;
        std::uint64_t cell_count;
        int bin(double squared_distance) const {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(squared_distance);
            const std::uint64_t cell = (bits >> cell_shift) - first_cell;
            if (cell < cell_count) [[likely]] return bin_in_cell(cells[cell], bits);
            return outside_cells(bits, first_cell);
        }
    };
    RegularCells regular_cells() const { return RegularCells{cells_.data(), first_cell_, cell_count_}; }

    bool every_cell_regular() const { return irregular_cells_ == 0; }

    // edge(b), 1 <= b <= 599: the smallest double whose bin is at least b.
    double edge(int b) const { return edges_[b]; }

    // Cells that fall back to the logarithm (0 with the usual libraries).
    int irregular_cell_count() const { return irregular_cells_; }

    BinLookup();

private:
    static constexpr int cell_shift = 52 - 5;  // exponent and 5 mantissa bits
    static constexpr std::uint64_t infinity_bits = 0x7FF0000000000000ull;

    // A cell's word: the bin at its start, shifted to the bits from word_shift on,
    // plus 2^word_shift less the edge's place in the cell (the low cell_shift bits of
    // its pattern; 2^cell_shift, beyond every place, when the cell holds no edge).
    // Adding a double's place in the cell to the word carries into the bin exactly
    // when the double reaches the edge: two additions and a shift per lookup.
    static constexpr int word_shift = cell_shift + 1;
    static constexpr std::uint64_t in_cell_mask = (std::uint64_t{1} << cell_shift) - 1;
    static constexpr std::uint64_t no_edge = std::uint64_t{1} << cell_shift;
    static std::uint64_t cell_word(std::uint32_t base, std::uint64_t edge_place) {
        return (std::uint64_t{base} << word_shift) + ((std::uint64_t{1} << word_shift) - edge_place);
    }
    static int bin_in_cell(std::uint64_t word, std::uint64_t bits) {
        return static_cast<int>((word + (bits & in_cell_mask)) >> word_shift);
    }

    static int checked_bin(double squared_distance);
    static int outside_cells(std::uint64_t bits, std::uint64_t first_cell) {
        if (bits < (first_cell << cell_shift)) return 0;  // +0, subnormals, tiny
        if (bits <= infinity_bits) return correlation_bin_count - 1;  // huge, +inf
        return 0;  // NaN and negative numbers (ln gives NaN): bin 0
    }

    // edges_[b] for b = 1 .. 599; edges_[0] = 0 and edges_[600] = +inf as sentinels.
    std::array<double, correlation_bin_count + 1> edges_{};
    std::uint64_t first_cell_ = 0;  // the cell before that of edge 1
    std::uint64_t cell_count_ = 0;
    std::vector<std::uint64_t> cells_;     // cell words from first_cell_ on
    std::vector<std::uint8_t> irregular_;  // 1: the bins of this cell come from the logarithm
    int irregular_cells_ = 0;
};

}  // namespace drivano
