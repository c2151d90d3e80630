/*
 * Builds a k-d tree over chosen delay vectors by reordering their indices, so that each node
 * covers one contiguous run of positions. The build stores a bounding box per node and halves the
 * run at the median of the widest component. Once the order is final, the coordinates are copied
 * out in it. The finished tree can then be cut into disjoint nodes that serve as units of work.
 */
#include "drivano/engine/internal/vector_tree.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace drivano {

VectorTree::VectorTree(const Embedding& e, std::vector<std::int32_t> points, int leaf_size)
    : m_(static_cast<int>(e.m)), index_(std::move(points)) {
    const std::int32_t n = size();
    nodes_.reserve(2 * static_cast<std::size_t>(n / std::max(leaf_size, 1)) + 2);
    if (n > 0) build(e, 0, n, std::max(leaf_size, 1));
    // Must follow build, which permutes index_. Component k of all vectors lies together, so
    // position p is at k * size + p.
    coordinates_.resize(static_cast<std::size_t>(m_) * index_.size() + coordinate_padding, 0.0);
    for (int k = 0; k < m_; ++k) {
        double* component = &coordinates_[static_cast<std::size_t>(k) * index_.size()];
        for (std::int32_t p = 0; p < n; ++p) component[p] = e.x[index_[p] + k * e.J];
    }
}

std::int32_t VectorTree::build(const Embedding& e, std::int32_t begin, std::int32_t end, int leaf_size) {
    const auto id = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back(Node{begin, end, -1, -1, 0.0});
    low_.resize(low_.size() + m_, std::numeric_limits<double>::infinity());
    high_.resize(high_.size() + m_, -std::numeric_limits<double>::infinity());
    // These pointers hold only until the recursive calls below, which resize low_ and high_.
    double* low = &low_[static_cast<std::size_t>(id) * m_];
    double* high = &high_[static_cast<std::size_t>(id) * m_];
    for (std::int32_t p = begin; p < end; ++p) {
        const double* v = e.x + index_[p];
        for (int k = 0; k < m_; ++k) {
            const double c = v[k * e.J];
            low[k] = std::min(low[k], c);
            high[k] = std::max(high[k], c);
        }
    }
    int widest = 0;
    double diagonal = 0.0;
    for (int k = 0; k < m_; ++k) {
        const double extent = high[k] - low[k];
        // Stays squared: extents 3 and 4 give 25.
        diagonal += extent * extent;
        if (extent > high[widest] - low[widest]) widest = k;
    }
    nodes_[id].diagonal = diagonal;
    // A box of one point (all vectors equal) is not split: it stays one leaf however
    // many vectors it holds, and is counted and searched as a whole.
    if (end - begin <= leaf_size || diagonal == 0.0) return id;

    // Splitting by count keeps both halves non-empty even with many ties: 5 points give 2 and 3.
    const std::int32_t middle = begin + (end - begin) / 2;
    const double* x = e.x + widest * e.J;
    std::nth_element(index_.begin() + begin, index_.begin() + middle, index_.begin() + end,
                     [x](std::int32_t a, std::int32_t b) { return x[a] < x[b]; });
    const std::int32_t left = build(e, begin, middle, leaf_size);
    const std::int32_t right = build(e, middle, end, leaf_size);
    // Indexed afresh, since the recursion may have reallocated nodes_.
    nodes_[id].left = left;
    nodes_[id].right = right;
    return id;
}

std::vector<std::int32_t> VectorTree::pieces(std::int32_t most_points) const {
    std::vector<std::int32_t> found;
    if (nodes_.empty()) return found;
    std::vector<std::int32_t> open{root};
    while (!open.empty()) {
        const std::int32_t n = open.back();
        open.pop_back();
        // A leaf is taken even when it exceeds most_points, as it has no children.
        if (is_leaf(n) || count(n) <= most_points) {
            found.push_back(n);
        } else {
            // Right goes first so that left is popped first: the pieces come out in order of
            // position.
            open.push_back(node(n).right);
            open.push_back(node(n).left);
        }
    }
    return found;
}

}  // namespace drivano
