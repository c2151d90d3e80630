/*
 * Ranks each file index by a pair, 0 or 1 for whether its dimension is ordinary and then the
 * dimension itself, and sorts the indices stably by it.
 */
#include "vortelix/exponents/trace_order.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace exponents {

std::vector<std::int16_t> order_traces_by_dimension(std::span<const std::int16_t> dimensions) {
    std::vector<std::int16_t> order(dimensions.size());
    std::iota(order.begin(), order.end(), std::int16_t{0});
    auto rank = [&](std::int16_t k) {
        const std::int16_t d = dimensions[k];
        const bool ordinary = d > 0 && d < 999;
        return std::pair<int, int>(ordinary ? 0 : 1, d);
    };
    // Dimensions 5, 0, 3, 999 give the order 2, 0, 1, 3.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int16_t a, std::int16_t b) { return rank(a) < rank(b); });
    return order;
}

}  // namespace exponents
