#include "drivano/engine/internal/tree_pair_counts.h"

#include <algorithm>
#include <vector>

#include "drivano/engine/internal/distance_block.h"
#include "drivano/engine/internal/edge_counts.h"
#include "drivano/engine/internal/leaf_distances.h"
#include "drivano/engine/internal/point_search.h"

namespace drivano {

namespace {

// A node pair of at most this many pairs whose range spans at most
// most_compared_edges bin edges is counted by edge comparisons rather than split:
// two more node visits cost about as much as that many comparisons.
constexpr std::uint64_t most_pairs_compared = 4096;

// The components of the vector at `position` of `tree` into `point`.
void copy_vector(const VectorTree& tree, std::int32_t position, double* point) {
    for (int k = 0; k < tree.dimensions(); ++k) point[k] = tree.coordinate(k)[position];
}

// Room for the components of one vector, on the stack up to most_tree_dimensions.
class VectorRoom {
public:
    explicit VectorRoom(int m) {
        if (m > stack_size) heap_.resize(static_cast<std::size_t>(m));
    }
    double* data() { return heap_.empty() ? stack_ : heap_.data(); }

private:
    static constexpr int stack_size = 64;
    double stack_[stack_size];
    std::vector<double> heap_;
};

}  // namespace

DualTreeCounter::DualTreeCounter(const Embedding& e, const VectorTree& queries, const VectorTree& all)
    : queries_(queries), all_(all), lookup_(BinLookup::instance()), margin_(e.m) {
    for (int b = 1; b < correlation_bin_count; ++b) edges_[b] = lookup_.edge(b);
}

void DualTreeCounter::count_piece(std::int32_t piece, TreeTally& tally) const {
    if (all_.size() > 0) count(piece, VectorTree::root, tally);
    tally.settle();
}

void DualTreeCounter::count(std::int32_t a, std::int32_t b, TreeTally& tally) const {
    const int m = queries_.dimensions();
    const BoxSpan span = box_span(queries_.low(a), queries_.high(a), all_.low(b), all_.high(b), m);
    const int first_bin = lookup_.bin(margin_.below(span.least));
    const int last_bin = lookup_.bin(margin_.above(span.greatest));
    const std::uint64_t pairs = static_cast<std::uint64_t>(queries_.count(a)) * all_.count(b);
    if (first_bin == last_bin) {
        tally.counted[first_bin] += pairs;
        return;
    }
    const bool leaves = queries_.is_leaf(a) && all_.is_leaf(b);
    if (last_bin - first_bin <= most_compared_edges && (leaves || pairs <= most_pairs_compared)) {
        count_by_edges_of(a, b, first_bin, last_bin, tally);
        return;
    }
    const bool split_a = !queries_.is_leaf(a) &&
                         (all_.is_leaf(b) || queries_.node(a).diagonal >= all_.node(b).diagonal);
    if (split_a) {
        count(queries_.node(a).left, b, tally);
        count(queries_.node(a).right, b, tally);
    } else if (!all_.is_leaf(b)) {
        count(a, all_.node(b).left, tally);
        count(a, all_.node(b).right, tally);
    } else {
        count_leaves(a, b, tally);
    }
}

void DualTreeCounter::count_by_edges_of(std::int32_t a, std::int32_t b, int first_bin, int last_bin,
                                        TreeTally& tally) const {
    const VectorTree::Node& node_a = queries_.node(a);
    const VectorTree::Node& node_b = all_.node(b);
    // A box of equal query vectors (tree building never splits one): one of them
    // stands for all.
    const bool a_is_point = node_a.diagonal == 0.0;
    const std::int32_t a_end = a_is_point ? node_a.begin + 1 : node_a.end;
    std::array<std::uint64_t, most_compared_edges + 1> counts{};
    VectorRoom point(queries_.dimensions());
    for (std::int32_t pa = node_a.begin; pa < a_end; ++pa) {
        copy_vector(queries_, pa, point.data());
        count_by_edges(all_, point.data(), node_b.begin, node_b.end - node_b.begin, &edges_[first_bin + 1],
                       last_bin - first_bin, counts.data());
    }
    const std::uint64_t weight = a_is_point ? static_cast<std::uint64_t>(node_a.end - node_a.begin) : 1;
    for (int j = 0; j <= last_bin - first_bin; ++j) tally.counted[first_bin + j] += counts[j] * weight;
}

void DualTreeCounter::count_leaves(std::int32_t a, std::int32_t b, TreeTally& tally) const {
    const int m = queries_.dimensions();
    const VectorTree::Node& leaf_a = queries_.node(a);
    const VectorTree::Node& leaf_b = all_.node(b);
    // A leaf whose box is a point holds equal vectors (tree building never splits
    // one): their distances to any vector are the same bits, so one of them stands
    // for all, counted as often as the leaf has vectors.
    const bool a_is_point = leaf_a.diagonal == 0.0;
    const bool b_is_point = leaf_b.diagonal == 0.0;
    const std::int32_t a_end = a_is_point ? leaf_a.begin + 1 : leaf_a.end;
    const std::int32_t b_end = b_is_point ? leaf_b.begin + 1 : leaf_b.end;
    const std::uint64_t weight = static_cast<std::uint64_t>(a_is_point ? queries_.count(a) : 1) *
                                 static_cast<std::uint64_t>(b_is_point ? all_.count(b) : 1);

    VectorRoom point(m);
    double* q = point.data();
    double d2[leaf_distance_batch];
    for (std::int32_t pa = leaf_a.begin; pa < a_end; ++pa) {
        copy_vector(queries_, pa, q);
        for (std::int32_t first = leaf_b.begin; first < b_end; first += leaf_distance_batch) {
            const int n = std::min<std::int32_t>(leaf_distance_batch, b_end - first);
            leaf_distances(all_, q, first, n, d2);
            if (weight == 1) {
                count_pairs(d2, n, tally.singles, count_one);
            } else {
                for (int k = 0; k < n; ++k) tally.counted[lookup_.bin(d2[k])] += weight;
            }
        }
    }
}

void count_window_pairs(const Embedding& e, std::int32_t i, TreeTally& tally, double* block) {
    const std::int32_t first = std::max(0, i - e.mp);
    const std::int32_t end = std::min(e.nref, i + std::max(e.mp, 1));
    for (std::int32_t from = first; from < end; from += search_block) {
        const int n = std::min<std::int32_t>(search_block, end - from);
        squared_distances_to_run(e, i, from, n, block);
        count_pairs(block, n, tally.window, count_one);
    }
}

void add_tallies(const TreeTally* tallies, std::size_t count, double* correlation_counts) {
    for (int b = 0; b < correlation_bin_count; ++b) {
        std::uint64_t counted = 0;
        std::uint64_t excluded = 0;
        for (std::size_t t = 0; t < count; ++t) {
            counted += tallies[t].counted[b];
            excluded += tallies[t].excluded[b];
        }
        correlation_counts[b] += static_cast<double>(counted - excluded);
    }
}

}  // namespace drivano
