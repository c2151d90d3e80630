// A k-d tree over a set of delay vectors, for the exact tree path of the engine
// (tree_engine.h).
//
// Each node holds a stretch begin .. end-1 of the tree's order and the bounding
// box of those vectors; an inner node splits its stretch at the median of its
// widest component into two children. The components are copied in tree order,
// component by component (component k of position p is coordinate(k)[p]), with
// exactly the values of the series, so that a distance computed from them is the
// same bits as squared_distance (embedding.h) computes from the series.
#pragma once

#include <cstdint>
#include <vector>

#include "drivano/engine/internal/embedding.h"

namespace drivano {

class VectorTree {
public:
    struct Node {
        std::int32_t begin;
        std::int32_t end;
        std::int32_t left;   // children; -1 for a leaf
        std::int32_t right;
        double diagonal;     // squared length of the box's diagonal, to choose which node to split
    };
    static constexpr std::int32_t root = 0;

    // The tree of the delay vectors `points` (indices below e.nref) with at most
    // `leaf_size` vectors per leaf.
    VectorTree(const Embedding& e, std::vector<std::int32_t> points, int leaf_size);

    int dimensions() const { return m_; }
    std::int32_t size() const { return static_cast<std::int32_t>(index_.size()); }
    const Node& node(std::int32_t n) const { return nodes_[static_cast<std::size_t>(n)]; }
    bool is_leaf(std::int32_t n) const { return nodes_[static_cast<std::size_t>(n)].left < 0; }
    std::int32_t count(std::int32_t n) const { return node(n).end - node(n).begin; }
    const double* low(std::int32_t n) const { return &low_[static_cast<std::size_t>(n) * m_]; }
    const double* high(std::int32_t n) const { return &high_[static_cast<std::size_t>(n) * m_]; }
    // Component k of every position; a vector routine may read up to
    // coordinate_padding values past the last position of any component.
    const double* coordinate(int k) const { return &coordinates_[static_cast<std::size_t>(k) * index_.size()]; }
    static constexpr std::size_t coordinate_padding = 8;
    // The delay vector at a position of the tree's order.
    std::int32_t index_at(std::int32_t position) const { return index_[static_cast<std::size_t>(position)]; }

    // Nodes whose vectors together are all of the tree's, each with at most
    // `most_points` of them (or a leaf): the pieces work is split into.
    std::vector<std::int32_t> pieces(std::int32_t most_points) const;

private:
    std::int32_t build(const Embedding& e, std::int32_t begin, std::int32_t end, int leaf_size);

    int m_;
    std::vector<std::int32_t> index_;
    std::vector<double> coordinates_;
    std::vector<double> low_;
    std::vector<double> high_;
    std::vector<Node> nodes_;
};

}  // namespace drivano
