// The nearest neighbour of a reference point from the k-d tree of all delay
// vectors: exactly the candidate the scan takes.
//
// The scan takes the eligible candidate (0 <= s <= i - mp - 1 or
// i + max(mp, 1) <= s < nref) of smallest computed squared distance below 1e11,
// and among equal distances the one it visits first (point_search.h: pass s mod 4
// below i, (s - i - mp) mod 4 above, the lower half of each pass first). The tree
// search computes the distances of the vectors it reaches with the same
// arithmetic and applies the same order, and it leaves out a box only when every
// distance into it is provably greater than the best so far, never when it may be
// equal: so it returns the same candidate.
#pragma once

#include <cstdint>
#include <vector>

#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/vector_tree.h"

namespace drivano {

class TreeNeighbourSearch {
public:
    // `tree` holds every delay vector of `e`.
    TreeNeighbourSearch(const Embedding& e, const VectorTree& tree);

    // The neighbour of reference point i, -1 when no candidate is nearer than 1e11.
    std::int32_t nearest(std::int32_t i);

private:
    struct Best;
    void visit(std::int32_t node, Best& best);

    const Embedding& e_;
    const VectorTree& tree_;
    std::vector<double> query_;
    std::int32_t i_ = 0;
};

}  // namespace drivano
