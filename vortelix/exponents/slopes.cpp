/*
 * Finds the unbroken run of positions that hold values, fits a line to every full window inside
 * that run, then copies the two outermost fitted slopes over its ends. Positions outside the run
 * keep the missing_value written first.
 */
#include "vortelix/exponents/slopes.h"

#include <algorithm>

#include "vortelix/exponents/fit_line.h"

namespace exponents {

ValueStretch value_stretch(AnalysisKind kind, std::span<const double> trace) {
    const auto has_value = [kind](double v) {
        return kind == AnalysisKind::divergence ? !is_missing(v) : v != 0.0;
    };
    const auto first = std::find_if(trace.begin(), trace.end(), has_value);
    const auto end = std::find_if_not(first, trace.end(), has_value);
    return ValueStretch{static_cast<int>(first - trace.begin()), static_cast<int>(end - first)};
}

void compute_local_slopes(std::span<const double> trace, AnalysisKind kind, int half_window,
                          std::span<double> slopes) {
    std::fill(slopes.begin(), slopes.end(), missing_value);
    const int m = half_window;
    const ValueStretch stretch = value_stretch(kind, trace.first(std::min(trace.size(), slopes.size())));
    const int f = stretch.first;
    const int n = stretch.count;
    const int window = 2 * m + 1;
    if (m < 1 || n < window) return;

    // With f = 2, n = 7 and m = 2 the centres are 4 .. 6, and the windows go from 2 .. 6 to 4 ..
    // 8, just inside the stretch.
    for (int j = f + m; j <= f + n - m - 1; ++j) {
        slopes[j] = fit_line(trace.subspan(j - m, window)).slope;
    }
    for (int i = 0; i < m; ++i) {
        slopes[f + i] = slopes[f + m];
        slopes[f + n - 1 - i] = slopes[f + n - 1 - m];
    }
}

}  // namespace exponents
