// Increments of a series at a delay: the earlier value minus the later one.
//
//   increment[i] = x[i] - x[i + J]   for i = 0 .. F - J - 1
//
// over all F values given (the whole file, not only the points in use). The result
// is a new array of F - J values; the series itself is not touched, so a caller can
// keep it until the increments are safely written.
#pragma once

#include <span>
#include <vector>

namespace other {

// Increments are formed only at a delay of at least 1 (at 0 every increment is 0)
// that leaves the two rows a data file needs: 1 <= delay <= points_in_file - 2.
bool increments_possible(int points_in_file, int delay);

// The F - J increments of `series` at `delay`; empty when increments_possible fails.
std::vector<double> form_increments(std::span<const double> series, int delay);

}  // namespace other
