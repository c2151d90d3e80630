#include "drivano/engine/internal/tree_neighbour.h"

#include <algorithm>

#include "drivano/engine/internal/distance_bounds.h"
#include "drivano/engine/internal/leaf_distances.h"

namespace drivano {

struct TreeNeighbourSearch::Best {
    double squared_distance = initial_best;
    std::int64_t position = 0;
    std::int32_t index = -1;
    DistanceMargin margin;
};

TreeNeighbourSearch::TreeNeighbourSearch(const Embedding& e, const VectorTree& tree)
    : e_(e), tree_(tree), query_(static_cast<std::size_t>(e.m)) {}

std::int32_t TreeNeighbourSearch::nearest(std::int32_t i) {
    i_ = i;
    for (std::ptrdiff_t k = 0; k < e_.m; ++k) query_[k] = e_.x[i + k * e_.J];
    Best best{initial_best, 0, -1, DistanceMargin(e_.m)};
    if (tree_.size() > 0) visit(VectorTree::root, best);
    return best.index;
}

void TreeNeighbourSearch::visit(std::int32_t node, Best& best) {
    const int m = tree_.dimensions();
    // Every distance into the box is at least this: a box beyond the best so far
    // holds no candidate the scan would take; one at it may hold an earlier tie.
    if (best.margin.below(point_box_gap(query_.data(), tree_.low(node), tree_.high(node), m)) >
        best.squared_distance) {
        return;
    }
    if (!tree_.is_leaf(node)) {
        const std::int32_t left = tree_.node(node).left;
        const std::int32_t right = tree_.node(node).right;
        const double to_left = point_box_gap(query_.data(), tree_.low(left), tree_.high(left), m);
        const double to_right = point_box_gap(query_.data(), tree_.low(right), tree_.high(right), m);
        visit(to_left <= to_right ? left : right, best);
        visit(to_left <= to_right ? right : left, best);
        return;
    }

    // Candidates below i - mp and from i + max(mp, 1) on; the scan's passes start at
    // 0 below and at i + mp above.
    const std::int32_t excluded_from = i_ - e_.mp;
    const std::int32_t excluded_to = i_ + std::max(e_.mp, 1) - 1;
    double d2[leaf_distance_batch];
    for (std::int32_t first = tree_.node(node).begin; first < tree_.node(node).end; first += leaf_distance_batch) {
        const int n = std::min<std::int32_t>(leaf_distance_batch, tree_.node(node).end - first);
        leaf_distances(tree_, query_.data(), first, n, d2);
        for (int k = 0; k < n; ++k) {
            if (d2[k] > best.squared_distance) continue;
            const std::int32_t s = tree_.index_at(first + k);
            if (s >= excluded_from && s <= excluded_to) continue;
            const std::int64_t pass = s < i_ ? (s & (candidate_stride - 1)) : ((s - i_ - e_.mp) & (candidate_stride - 1));
            const std::int64_t position = ((pass * 2 + (s < i_ ? 0 : 1)) << 32) | static_cast<std::uint32_t>(s);
            // The scan's d2 < best, and among equal distances the one visited first.
            if (d2[k] < best.squared_distance ||
                (d2[k] == best.squared_distance && best.index >= 0 && position < best.position)) {
                best.squared_distance = d2[k];
                best.position = position;
                best.index = s;
            }
        }
    }
}

}  // namespace drivano
