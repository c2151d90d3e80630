// An exact nearest-neighbour search among the delay vectors of a series: a k-d
// tree over the vectors y_i = (x_i, x_(i+J), .., x_(i+(m-1)J)), i = 0 .. count - 1,
// in the maximum norm, with the temporal exclusion window (exclusion_window.h).
//
// The tree splits each cell at the median of the coordinate that spreads most,
// down to cells of a few vectors, whose coordinates it holds in tree order. A
// query descends to the query's own cell first and visits another cell only while
// its distance bound (the largest offset to a split plane on the way there) is
// not above the best distance found; so the answer is the plain scan's, ties
// going to the smaller index.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace neighbours {

// Vector i of `count` delay vectors of `dimension` components spaced `delay`
// samples apart; the series must hold x_(count - 1 + (dimension - 1) delay).
struct DelayVectors {
    std::span<const double> series;
    int dimension = 1;
    std::int32_t delay = 1;
    std::int32_t count = 0;

    double coordinate(std::int32_t i, int k) const { return series[i + static_cast<std::int64_t>(k) * delay]; }
};

struct Neighbour {
    std::int32_t index;
    double distance;  // maximum norm
};

class NeighbourTree {
public:
    explicit NeighbourTree(const DelayVectors& vectors);

    // The nearest vector to vector i outside its exclusion window of
    // `mean_period`, if one lies closer than `below`; none when every other vector
    // lies inside the window or at `below` or farther. A finite bound spares the
    // search every cell beyond it, which is most of the tree in many dimensions.
    std::optional<Neighbour> nearest(std::int32_t i, std::int32_t mean_period,
                                     double below = std::numeric_limits<double>::infinity()) const;

private:
    struct Node {
        int split_dimension = 0;
        double split = 0;           // left holds coordinates <= split, right >= split
        std::int32_t begin = 0;     // the cell's vectors in tree order
        std::int32_t end = 0;
        std::int32_t left = -1;     // -1 for a leaf
        std::int32_t right = -1;
    };
    struct Best;

    std::int32_t build(const DelayVectors& vectors, std::int32_t begin, std::int32_t end);
    void search(std::int32_t node, const double* query, std::int32_t i, std::int32_t mean_period, double bound,
                Best& best) const;

    int dimension_;
    std::vector<std::int32_t> order_;     // tree order -> vector index
    std::vector<std::int32_t> position_;  // vector index -> tree order
    std::vector<double> coordinates_;     // dimension_ values per vector, tree order
    std::vector<Node> nodes_;
};

}  // namespace neighbours
