#include "drivano/engine/internal/bin_lookup.h"

#include <algorithm>
#include <limits>

#include "drivano/engine/internal/correlation_bin.h"

namespace drivano {

namespace {

constexpr int last_bin = correlation_bin_count - 1;
constexpr std::int64_t checked_neighbourhood = 256;  // doubles on each side of an edge

// The double with the given bit pattern; kept opaque to the optimiser so that the
// bins are those of the library log at run time.
double double_of(std::uint64_t bits) {
    volatile std::uint64_t opaque = bits;
    return std::bit_cast<double>(opaque);
}

int reference_bin(std::uint64_t bits) { return correlation_bin(double_of(bits)); }

// The smallest positive bit pattern whose bin is at least b (1 <= b <= 599).
std::uint64_t lowest_bits_of_bin(int b) {
    std::uint64_t below = 0;                       // bin(+0) = 0 < b
    std::uint64_t above = 0x7FF0000000000000ull;   // bin(+inf) = 599 >= b
    while (above - below > 1) {
        const std::uint64_t middle = below + (above - below) / 2;
        if (reference_bin(middle) >= b) {
            above = middle;
        } else {
            below = middle;
        }
    }
    return above;
}

}  // namespace

const BinLookup& BinLookup::instance() {
    static const BinLookup lookup;
    return lookup;
}

int BinLookup::checked_bin(double squared_distance) { return correlation_bin(squared_distance); }

BinLookup::BinLookup() {
    std::array<std::uint64_t, correlation_bin_count> edge_bits{};
    for (int b = 1; b <= last_bin; ++b) edge_bits[b] = lowest_bits_of_bin(b);
    edges_[0] = 0.0;
    for (int b = 1; b <= last_bin; ++b) edges_[b] = double_of(edge_bits[b]);
    edges_[correlation_bin_count] = std::numeric_limits<double>::infinity();

    // The bin at the start of every cell from the cell before that of edge 1 to the
    // cell after that of edge 599, so that the neighbourhoods checked below lie inside.
    first_cell_ = (edge_bits[1] >> cell_shift) - 1;
    const std::uint64_t last_cell = (edge_bits[last_bin] >> cell_shift) + 1;
    cell_count_ = last_cell - first_cell_ + 1;
    cells_.assign(cell_count_, 0);
    irregular_.assign(cell_count_, 0);
    int b = 0;  // edges passed so far
    for (std::uint64_t cell = 0; cell < cell_count_; ++cell) {
        const std::uint64_t start = (first_cell_ + cell) << cell_shift;
        const std::uint64_t next_start = start + (std::uint64_t{1} << cell_shift);
        while (b < last_bin && edge_bits[b + 1] <= start) ++b;
        const bool has_edge = b < last_bin && edge_bits[b + 1] < next_start;
        cells_[cell] = cell_word(static_cast<std::uint32_t>(b), has_edge ? edge_bits[b + 1] - start : no_edge);
        // Should a cell hold two edges, one word could not tell them apart.
        irregular_[cell] = b + 2 <= last_bin && edge_bits[b + 2] < next_start ? 1 : 0;
    }

    // Every double near an edge must get the bin of correlation_bin; where one does
    // not (a library log out of order within a few ulps), its cell uses the log.
    for (int e = 1; e <= last_bin; ++e) {
        const std::int64_t centre = static_cast<std::int64_t>(edge_bits[e]);
        for (std::int64_t offset = -checked_neighbourhood; offset <= checked_neighbourhood; ++offset) {
            const std::uint64_t bits = static_cast<std::uint64_t>(centre + offset);
            if (bin(double_of(bits)) == reference_bin(bits)) continue;
            const std::uint64_t cell = (bits >> cell_shift) - first_cell_;
            if (cell < cell_count_) irregular_[cell] = 1;
        }
    }
    irregular_cells_ = static_cast<int>(std::count(irregular_.begin(), irregular_.end(), std::uint8_t{1}));
}

}  // namespace drivano
