// Local slopes of a trace: at every grid position the slope of the least-squares
// line through the 2m + 1 values centred on it (m = the half window).
#pragma once

#include <span>

namespace exponents {

// Writes the local slopes of `trace` into `slopes` (same length). Only the leading
// values that are not missing_value take part (a shorter divergence file is padded
// with the marker at its end); call their count n. For j = m .. n - m - 1 the slope
// is fit_line over positions j - m .. j + m; the first m positions repeat slope[m]
// and the last m (of the n) repeat slope[n - 1 - m]. Positions from n on, and all
// positions when n < 2m + 1, get missing_value.
void compute_local_slopes(std::span<const double> trace, int half_window, std::span<double> slopes);

// The number of leading values of `trace` that are not missing_value.
int valid_length(std::span<const double> trace);

}  // namespace exponents
