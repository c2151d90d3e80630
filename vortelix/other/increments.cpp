/*
 * Forms the differences behind its own range check, so an unsuitable delay gives an empty vector
 * instead of a read past the end.
 */
#include "vortelix/other/increments.h"

namespace other {

// With 100 points, delay 98 leaves two rows and passes; 99 is refused.
bool increments_possible(int points_in_file, int delay) { return delay >= 1 && points_in_file - delay >= 2; }

std::vector<double> form_increments(std::span<const double> series, int delay) {
    const int size = static_cast<int>(series.size());
    if (!increments_possible(size, delay)) return {};
    std::vector<double> increments(static_cast<std::size_t>(size - delay));
    for (int i = 0; i < size - delay; ++i) increments[i] = series[i] - series[i + delay];
    return increments;
}

}  // namespace other
