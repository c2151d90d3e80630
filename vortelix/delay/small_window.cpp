/*
 * Both sums come from one pass over the inner points; the two end values enter only through their
 * neighbours' central differences.
 */
#include "vortelix/delay/small_window.h"

#include <cmath>

namespace delay {

std::optional<double> small_window_solution(std::span<const double> x) {
    if (x.size() < 3) return std::nullopt;
    const double inner = static_cast<double>(x.size() - 2);
    double squares = 0, difference_squares = 0;
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
        squares += x[i] * x[i];
        const double half_difference = (x[i + 1] - x[i - 1]) / 2;
        difference_squares += half_difference * half_difference;
    }
    const double a = squares / inner, b = difference_squares / inner;
    // Written as a negation so that a NaN mean also gives none.
    if (!(b > 0)) return std::nullopt;
    return std::sqrt(3.0 * a / b);
}

}  // namespace delay
