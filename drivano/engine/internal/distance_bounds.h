// Bounds on the squared distances the engine computes between the vectors of two
// boxes, safe against every rounding of the engine's arithmetic.
//
// The engine's squared distance of two vectors is fl(sum over k of fl(fl(a_k -
// b_k)^2)) + 1e-14, rounded: each of its roundings is relative (no term
// overflows or underflows into a different result, see tree_path_suits), so the
// computed value lies within a relative (m + 2) * 2^-53 of the exact one. A bound
// computed from the boxes in double precision errs likewise. Both are covered by
// a relative margin of 1e-12 * (m + 4), orders of magnitude wider, plus a tiny
// absolute one for subnormal terms; the margin only decides how often a pair of
// boxes must be split, never a bin.
#pragma once

#include <algorithm>

#include "drivano/engine/internal/embedding.h"

namespace drivano {

struct DistanceMargin {
    double relative;
    explicit DistanceMargin(std::ptrdiff_t m) : relative(1e-12 * static_cast<double>(m + 4)) {}

    // At most every computed squared distance whose exact sum of squares is at
    // least `sum` (the floor included).
    double below(double sum) const {
        return (std::max(0.0, sum * (1.0 - relative) - tiny) + distance_floor) * (1.0 - relative);
    }
    // At least every computed squared distance whose exact sum is at most `sum`.
    double above(double sum) const { return (sum * (1.0 + relative) + tiny + distance_floor) * (1.0 + relative); }

private:
    static constexpr double tiny = 1e-300;
};

// The least squared sum between a point and the box [low, high] (0 inside it).
inline double point_box_gap(const double* point, const double* low, const double* high, int m) {
    double sum = 0.0;
    for (int k = 0; k < m; ++k) {
        const double gap = std::max({0.0, low[k] - point[k], point[k] - high[k]});
        sum += gap * gap;
    }
    return sum;
}

// The least and the greatest squared sum between a point and the points of the
// box [low, high].
struct BoxSpan {
    double least;
    double greatest;
};

inline BoxSpan point_box_span(const double* point, const double* low, const double* high, int m) {
    BoxSpan span{0.0, 0.0};
    for (int k = 0; k < m; ++k) {
        const double below = low[k] - point[k];
        const double above = point[k] - high[k];
        const double gap = std::max({0.0, below, above});
        const double reach = std::max(-below, -above);
        span.least += gap * gap;
        span.greatest += reach * reach;
    }
    return span;
}

// The least and the greatest squared sum between the points of two boxes.

inline BoxSpan box_span(const double* low_a, const double* high_a, const double* low_b, const double* high_b,
                        int m) {
    BoxSpan span{0.0, 0.0};
    for (int k = 0; k < m; ++k) {
        const double gap = std::max({0.0, low_b[k] - high_a[k], low_a[k] - high_b[k]});
        const double reach = std::max(high_b[k] - low_a[k], high_a[k] - low_b[k]);
        span.least += gap * gap;
        span.greatest += reach * reach;
    }
    return span;
}

}  // namespace drivano
