/*
 * Moves a range by counting whole steps, not by adding to the value, so rounding errors do not
 * build up.
 */
#include "vortelix/shell/range_steps.h"

#include <algorithm>
#include <cmath>

namespace shell {

double RangeSteps::moved(double value, int direction) const {
    if (!(full > 0) || steps < 1) return value;
    // With full 10 and 4 steps, 5.1 rounds to step 2 and a move of +1 gives 7.5.
    const long count = std::clamp(std::lround(value / step()) + direction, 1L, static_cast<long>(steps));
    return count == steps ? full : static_cast<double>(count) * step();
}

}  // namespace shell
