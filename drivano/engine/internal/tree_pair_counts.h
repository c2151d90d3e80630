// The histogram of the examined pairs by pair counting over pairs of tree nodes.
//
// The histogram of the processed reference points is, over those points i, the bin
// of every eligible pair (i, s). Bins are whole counts, so they may be counted in
// any order: the pairs of (processed points) x (all delay vectors) are counted by
// pairs of nodes, one from a tree of the processed points and one from the tree of
// all vectors, and the pairs inside the exclusion window (i - mp <= s <=
// i + max(mp, 1) - 1), which the scan never examines, are counted apart and taken
// off.
//
// The widened squared-distance range of a node pair (distance_bounds.h: the bounds
// hold for the engine's own rounding, and the bin of a double is a step function
// of it, bin_lookup.h) gives the bins its pairs can fall into. A pair of nodes
// whose range lies in one bin adds the product of their sizes to that bin at once.
// One whose range spans a few bins and that holds few pairs (or a pair of leaves)
// is counted query point by query point: a point whose own range against the
// other node lies in one bin adds that node's size; otherwise its distances are
// computed with the engine's arithmetic and compared with the edges between the
// bins of its range (edge_counts.h), or looked up when it spans more than a few.
// Any other pair is split.
#pragma once

#include <array>
#include <cstdint>

#include "drivano/engine/internal/bin_lookup.h"
#include "drivano/engine/internal/distance_bounds.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/pair_counts.h"
#include "drivano/engine/internal/vector_tree.h"

namespace drivano {

// One thread's counts: node pairs of any size in 64 bits, the pairs counted one by
// one through PairCounts, moved into the 64-bit counts after each piece of work.
struct TreeTally {
    std::array<std::uint64_t, correlation_bin_count> counted{};
    std::array<std::uint64_t, correlation_bin_count> excluded{};
    PairCounts singles;
    PairCounts window;

    void settle() {
        singles.move_into(counted.data());
        window.move_into(excluded.data());
    }
};

class DualTreeCounter {
public:
    // Pairs of the vectors of `queries` with those of `all`, both trees of one
    // embedding.
    DualTreeCounter(const Embedding& e, const VectorTree& queries, const VectorTree& all);

    // Counts the pairs of every vector of query node `piece` with every vector of
    // the tree of all vectors, the window included, into tally.counted.
    void count_piece(std::int32_t piece, TreeTally& tally) const;

private:
    void count(std::int32_t a, std::int32_t b, TreeTally& tally) const;
    void count_pairs_of(std::int32_t a, std::int32_t b, TreeTally& tally) const;
    void count_point_pairs(const double* point, std::int32_t b, std::uint64_t weight, TreeTally& tally) const;

    const VectorTree& queries_;
    const VectorTree& all_;
    const BinLookup& lookup_;
    const DistanceMargin margin_;
    std::array<double, correlation_bin_count> edges_{};  // edges_[b] = lookup_.edge(b), b >= 1
};

// Counts the pairs of reference point i with the vectors of its exclusion window
// into tally.window, with the scan's distances. `block` holds search_block doubles.
void count_window_pairs(const Embedding& e, std::int32_t i, TreeTally& tally, double* block);

// The counts of a set of tallies, whole pairs minus window pairs, added to the
// histogram of the state.
void add_tallies(const TreeTally* tallies, std::size_t count, double* correlation_counts);

}  // namespace drivano
