// The temporal exclusion window of a neighbour search, the same rule as the batch
// calculator's: the neighbour of point i is sought among the points s with
// s <= i - mp - 1 or s >= i + mp, so a gap of exactly mp is allowed above i, and a
// point is never its own neighbour (mp = 0 excludes only i itself). Points close
// in time lie close in space along the trajectory; the window keeps them out.
#pragma once

#include <algorithm>
#include <cstdint>

namespace neighbours {

inline bool excluded_neighbour(std::int64_t i, std::int64_t s, std::int64_t mean_period) {
    return s >= i - mean_period && s < i + std::max<std::int64_t>(mean_period, 1);
}

}  // namespace neighbours
