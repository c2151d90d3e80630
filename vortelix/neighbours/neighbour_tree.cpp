/*
 * Builds the tree by reordering one array of vector indices in place, each node owning a range of
 * it, and then copies the coordinates into that order so that a leaf is scanned from contiguous
 * memory. A query finds its own coordinates through position_ and recurses from node 0, passing
 * one Best by reference so that each find tightens the pruning of the cells still to come. Queries
 * leave the tree unchanged.
 */
#include "vortelix/neighbours/neighbour_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "vortelix/neighbours/exclusion_window.h"

namespace neighbours {

namespace {

// A cell of at most this many vectors is scanned, not split.
constexpr std::int32_t leaf_size = 8;

}  // namespace

struct NeighbourTree::Best {
    double distance;
    std::int32_t index;  // -1 until a vector closer than the bound is found
};

// The series is read only during construction; queries use the copied coordinates, so the span
// need not outlive this call.
NeighbourTree::NeighbourTree(const DelayVectors& vectors) : dimension_(std::max(vectors.dimension, 1)) {
    const std::int32_t n = std::max<std::int32_t>(vectors.count, 0);
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    if (n > 0) {
        // An estimate, not a limit: 20 vectors reserve 6 nodes, but splitting into 10 and 10 and
        // then into fives makes 7.
        nodes_.reserve(static_cast<std::size_t>(2 * (n / leaf_size + 1)));
        build(vectors, 0, n);
    }
    // Both arrays depend on the final order, so they are filled after build has finished permuting
    // it.
    position_.resize(n);
    coordinates_.resize(static_cast<std::size_t>(n) * dimension_);
    for (std::int32_t p = 0; p < n; ++p) {
        position_[order_[p]] = p;
        for (int k = 0; k < dimension_; ++k) {
            coordinates_[static_cast<std::size_t>(p) * dimension_ + k] = vectors.coordinate(order_[p], k);
        }
    }
}

std::int32_t NeighbourTree::build(const DelayVectors& vectors, std::int32_t begin, std::int32_t end) {
    const auto node = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({0, 0.0, begin, end, -1, -1});
    if (end - begin <= leaf_size) return node;

    // The coordinate that spreads most over the cell; a cell of equal vectors stays a leaf.
    int widest = 0;
    double widest_spread = 0;
    for (int k = 0; k < dimension_; ++k) {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (std::int32_t p = begin; p < end; ++p) {
            const double v = vectors.coordinate(order_[p], k);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (high - low > widest_spread) {
            widest_spread = high - low;
            widest = k;
        }
    }
    if (!(widest_spread > 0)) return node;

    // A cell that gets here has at least 9 vectors, so neither half is empty (9 gives 4 and 5) and
    // the recursion ends.
    const std::int32_t middle = begin + (end - begin) / 2;
    // Vectors equal to the median in this coordinate may land on either side, so a split plane
    // does not separate equal values.
    std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                     [&](std::int32_t a, std::int32_t b) {
                         return vectors.coordinate(a, widest) < vectors.coordinate(b, widest);
                     });
    const double split = vectors.coordinate(order_[middle], widest);
    const std::int32_t left = build(vectors, begin, middle);
    const std::int32_t right = build(vectors, middle, end);
    // The node is reached by index after both recursive calls, because their push_back may move
    // the array and leave a reference dangling.
    nodes_[node].split_dimension = widest;
    nodes_[node].split = split;
    nodes_[node].left = left;
    nodes_[node].right = right;
    return node;
}

void NeighbourTree::search(std::int32_t node_index, const double* query, std::int32_t i, std::int32_t mean_period,
                           double bound, Best& best) const {
    // A cell at the best distance may still hold an equal neighbour of smaller index.
    if (bound > best.distance) return;
    const Node& node = nodes_[node_index];
    if (node.left < 0) {
        for (std::int32_t p = node.begin; p < node.end; ++p) {
            const std::int32_t s = order_[p];
            if (excluded_neighbour(i, s, mean_period)) continue;
            const double* y = &coordinates_[static_cast<std::size_t>(p) * dimension_];
            double distance = 0;
            // The scan stops once the running maximum exceeds the best, since it can only grow. At
            // equality it goes on, so a tie is judged on the full distance.
            for (int k = 0; k < dimension_ && distance <= best.distance; ++k) {
                distance = std::max(distance, std::abs(y[k] - query[k]));
            }
            if (distance < best.distance || (distance == best.distance && s < best.index)) {
                best.distance = distance;
                best.index = s;
            }
        }
        return;
    }
    // In the maximum norm one coordinate's difference is already a lower bound on the distance. A
    // query at 1.0 with a split at 3.0 goes left first, and enters the right cell only if the best
    // is still 2.0 or more.
    const double offset = query[node.split_dimension] - node.split;
    const std::int32_t near = offset < 0 ? node.left : node.right;
    const std::int32_t far = offset < 0 ? node.right : node.left;
    search(near, query, i, mean_period, bound, best);
    search(far, query, i, mean_period, std::max(bound, std::abs(offset)), best);
}

std::optional<Neighbour> NeighbourTree::nearest(std::int32_t i, std::int32_t mean_period, double below) const {
    // This also rejects every index of an empty tree, which has no node 0 to search.
    if (i < 0 || i >= static_cast<std::int32_t>(order_.size())) return std::nullopt;
    // Index -1 at the bound: a vector exactly at `below` never replaces it.
    Best best{below, -1};
    search(0, &coordinates_[static_cast<std::size_t>(position_[i]) * dimension_], i, mean_period, 0.0, best);
    if (best.index < 0) return std::nullopt;
    return Neighbour{best.index, best.distance};
}

}  // namespace neighbours
