// The fraction of false nearest neighbours against the embedding dimension m, the
// field's test of how many delay coordinates unfold the attractor: a neighbour
// that is near only because m components project the attractor onto too few
// dimensions moves far away when the (m + 1)-th component is added.
//
// For m = 1 .. M: the delay vectors of m components spaced J samples apart whose
// (m + 1)-th component exists, y_i for i = 0 .. N - m J - 1; each one's nearest
// neighbour y_r outside the exclusion window (exclusion_window.h), at the distance
// d (maximum norm, neighbour_tree.h). A point is tested when d < sigma / R, sigma
// the standard deviation of the series, and its neighbour is false when adding
// the next component multiplies the distance by more than R:
//   |x_(i + m J) - x_(r + m J)| > R d.
// (The second criterion of the method, a distance beyond the attractor's size, is
// left out, as the field's standard tool does by default.) The fraction of a
// dimension is false / tested; it rests on `tested` points, which is the number
// to watch: on noise few points have so close a neighbour, and the fraction of
// those few says little.
//
// Pure: the caller receives the progress in percent.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace neighbours {

struct FalseNeighbourSettings {
    std::int32_t delay = 1;          // J, at least 1
    std::int32_t mean_period = 0;    // the exclusion window mp
    int largest_dimension = 10;      // M
    double ratio = 10.0;             // R, above 0
};

struct FalseNeighbourCount {
    int dimension = 0;                 // m
    std::int64_t vectors = 0;          // N - m J, the points that could be tested
    std::int64_t tested = 0;           // points with a neighbour closer than sigma / R
    std::int64_t false_neighbours = 0; // of those, the neighbours that moved apart

    // false / tested; none without a tested point.
    std::optional<double> fraction() const {
        if (tested == 0) return std::nullopt;
        return static_cast<double>(false_neighbours) / static_cast<double>(tested);
    }

    // Whether the fraction rests on enough points to be read as the dimension's:
    // at least 1% of the vectors and at least 10. On noise the fraction of the few
    // points left in high dimensions falls to 0 by chance.
    bool well_founded() const { return tested >= 10 && 100 * tested >= vectors; }
};

// Receives the share of the work done, 0 to 100.
using ProgressReport = std::function<void(double percent)>;

// The standard deviation of the values, about their mean (0 for fewer than 2).
double standard_deviation(std::span<const double> series);

// One count per m = 1 .. M, in order; a dimension without two vectors to compare
// (N - m J < 2), like a delay below 1, tests nothing.
std::vector<FalseNeighbourCount> false_nearest_neighbours(std::span<const double> series,
                                                          const FalseNeighbourSettings& settings,
                                                          const ProgressReport& report = {});

// The smallest m whose fraction is below `threshold`, if any.
std::optional<int> first_dimension_below(std::span<const FalseNeighbourCount> counts, double threshold);

}  // namespace neighbours
