#include "vortelix/exponents/slopes.h"

#include <algorithm>

#include "vortelix/exponents/analysis_set.h"
#include "vortelix/exponents/fit_line.h"

namespace exponents {

int valid_length(std::span<const double> trace) {
    const auto first_missing = std::find_if(trace.begin(), trace.end(), is_missing);
    return static_cast<int>(first_missing - trace.begin());
}

void compute_local_slopes(std::span<const double> trace, int half_window, std::span<double> slopes) {
    std::fill(slopes.begin(), slopes.end(), missing_value);
    const int m = half_window;
    const int n = std::min(valid_length(trace), static_cast<int>(slopes.size()));
    const int window = 2 * m + 1;
    if (m < 1 || n < window) return;

    for (int j = m; j <= n - m - 1; ++j) {
        slopes[j] = fit_line(trace.subspan(j - m, window)).slope;
    }
    for (int j = 0; j < m; ++j) {
        slopes[j] = slopes[m];
        slopes[n - 1 - j] = slopes[n - 1 - m];
    }
}

}  // namespace exponents
