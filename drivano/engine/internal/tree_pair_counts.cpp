#include "drivano/engine/internal/tree_pair_counts.h"

#include <algorithm>
#include <vector>

#include "drivano/engine/internal/distance_block.h"
#include "drivano/engine/internal/edge_counts.h"
#include "drivano/engine/internal/leaf_distances.h"
#include "drivano/engine/internal/point_search.h"

namespace drivano {

namespace {

// A node pair of at most most_pairs_compared pairs whose range spans at most
// most_spanned_bins bins is counted point by point rather than split: each query
// point's own range against the node is narrower, mostly one bin or a few edges
// to compare, and splitting further costs more node visits than it saves
// comparisons (measured on the Lorenz series at 10^5 to 10^6 points).
constexpr std::uint64_t most_pairs_compared = 4096;
constexpr int most_spanned_bins = 24;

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
    const bool a_leaf = queries_.is_leaf(a);
    const bool b_leaf = all_.is_leaf(b);
    if ((a_leaf && b_leaf) || (last_bin - first_bin <= most_spanned_bins && pairs <= most_pairs_compared)) {
        count_pairs_of(a, b, tally);
        return;
    }
    if (!a_leaf && (b_leaf || queries_.node(a).diagonal >= all_.node(b).diagonal)) {
        count(queries_.node(a).left, b, tally);
        count(queries_.node(a).right, b, tally);
    } else {
        count(a, all_.node(b).left, tally);
        count(a, all_.node(b).right, tally);
    }
}

void DualTreeCounter::count_pairs_of(std::int32_t a, std::int32_t b, TreeTally& tally) const {
    const VectorTree::Node& node_a = queries_.node(a);
    // A box of equal query vectors (tree building never splits one): their distances
    // to any vector are the same bits, so one of them stands for all.
    const bool a_is_point = node_a.diagonal == 0.0;
    const std::int32_t a_end = a_is_point ? node_a.begin + 1 : node_a.end;
    const std::uint64_t weight = a_is_point ? static_cast<std::uint64_t>(node_a.end - node_a.begin) : 1;
    VectorRoom point(queries_.dimensions());
    for (std::int32_t pa = node_a.begin; pa < a_end; ++pa) {
        copy_vector(queries_, pa, point.data());
        count_point_pairs(point.data(), b, weight, tally);
    }
}

void DualTreeCounter::count_point_pairs(const double* point, std::int32_t b, std::uint64_t weight,
                                        TreeTally& tally) const {
    const VectorTree::Node& node_b = all_.node(b);
    const std::int32_t count = node_b.end - node_b.begin;
    // The range of one point is narrower than that of its node: often one bin, or
    // a few edges to compare.
    const BoxSpan span = point_box_span(point, all_.low(b), all_.high(b), all_.dimensions());
    const int first_bin = lookup_.bin(margin_.below(span.least));
    const int last_bin = lookup_.bin(margin_.above(span.greatest));
    if (first_bin == last_bin) {
        tally.counted[first_bin] += weight * static_cast<std::uint64_t>(count);
        return;
    }
    if (last_bin - first_bin <= most_compared_edges) {
        std::array<std::uint64_t, most_compared_edges + 1> counts{};
        count_by_edges(all_, point, node_b.begin, count, &edges_[first_bin + 1], last_bin - first_bin,
                       counts.data());
        for (int j = 0; j <= last_bin - first_bin; ++j) tally.counted[first_bin + j] += counts[j] * weight;
        return;
    }
    double d2[leaf_distance_batch];
    for (std::int32_t first = node_b.begin; first < node_b.end; first += leaf_distance_batch) {
        const int n = std::min<std::int32_t>(leaf_distance_batch, node_b.end - first);
        leaf_distances(all_, point, first, n, d2);
        if (weight == 1) {
            count_pairs(d2, n, tally.singles, count_one);
        } else {
            for (int k = 0; k < n; ++k) tally.counted[lookup_.bin(d2[k])] += weight;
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
