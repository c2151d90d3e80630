// The small-window solution: the delay window, in sampling intervals, from the
// mean square of the series and of its central difference, both over
// i = 1 .. N - 2 and with the series as it is (mean not removed):
//   A = sum x_i^2 / (N - 2),   B = sum ((x_(i+1) - x_(i-1)) / 2)^2 / (N - 2),
//   sw = sqrt(3 A / B).
// For x_t = sin(w t) over many periods, A ~ 1/2, B ~ sin^2(w)/2 and
// sw ~ sqrt(3) / sin(w). Twice sw is the critical window width.
#pragma once

#include <optional>
#include <span>

namespace delay {

// None when the series has fewer than 3 points or does not vary (B = 0).
std::optional<double> small_window_solution(std::span<const double> series);

}  // namespace delay
