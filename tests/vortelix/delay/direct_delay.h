// The delay estimates by their definitions, in long double and plain loops,
// sharing no code with the workbench's computations.
#pragma once

#include <cmath>
#include <vector>

namespace direct_delay {

// (4/S^2) sum_(t=0..n-1-k) x~_t x~_(t+k), plus (8/S^3) (sum x~_t (-1)^t)^2 at odd k.
inline std::vector<double> autocorrelation(const std::vector<double>& x, int size, int lags) {
    const long n = static_cast<long>(x.size());
    long double mean = 0;
    for (double v : x) mean += v;
    mean /= n;
    long double alternating = 0;
    for (long t = 0; t < n; ++t) alternating += (t % 2 ? -1 : 1) * (x[t] - mean);
    std::vector<double> a(lags);
    for (long k = 0; k < lags; ++k) {
        long double sum = 0;
        for (long t = 0; t + k < n; ++t) sum += (x[t] - mean) * (x[t + k] - mean);
        long double value = 4 * sum / (static_cast<long double>(size) * size);
        if (k % 2) value += 8 * alternating * alternating / (static_cast<long double>(size) * size * size);
        a[k] = static_cast<double>(value);
    }
    return a;
}

// Mean over the reference points i of |(x_(i+tau), .., x_(i+(m-1)tau)) - (x_i, .., x_i)|.
inline double displacement(const std::vector<double>& x, int m, int tau) {
    const long references = static_cast<long>(x.size()) - static_cast<long>(m - 1) * tau - 1;
    if (references <= 0 || m < 2) return 0.0;
    long double total = 0;
    for (long i = 0; i < references; ++i) {
        long double squares = 0;
        for (int j = 1; j < m; ++j) {
            const long double step = x[i + static_cast<long>(j) * tau] - static_cast<long double>(x[i]);
            squares += step * step;
        }
        total += std::sqrt(squares);
    }
    return static_cast<double>(total / references);
}

}  // namespace direct_delay
