#include "vortelix/other/histogram.h"

#include <algorithm>
#include <cassert>

namespace other {

int largest_bin_count(int points) { return points / 2; }

bool bins_in_range(long entry, int points) { return entry >= 2 && entry <= largest_bin_count(points); }

int bins_for_entry(long entry, int points) {
    return bins_in_range(entry, points) ? static_cast<int>(entry) : fallback_bins;
}

namespace {

// The bin of a value, always inside 0 .. bins - 1. The quotient is clamped as a
// double before it becomes an integer: a zero bin width (all values equal) gives
// 0/0, and an overflowing range gives inf/inf, neither of which may index.
int bin_of(double value, double minimum, double bin_width, int bins) {
    const double position = (value - minimum) / bin_width;
    if (!(position >= 0.0)) return 0;  // also NaN
    if (position >= static_cast<double>(bins - 1)) return bins - 1;
    return static_cast<int>(position);
}

}  // namespace

Histogram count_histogram(std::span<const double> values, int bins) {
    assert(bins >= 1 && "a histogram needs at least one bin");
    Histogram histogram;
    histogram.counts.assign(static_cast<std::size_t>(bins), 0);
    if (values.empty()) return histogram;

    double minimum = 9000000000.0, maximum = -9000000000.0, sum = 0.0, sum_of_squares = 0.0;
    for (double v : values) {
        if (v < minimum) minimum = v;
        if (v > maximum) maximum = v;
        sum += v;
        sum_of_squares += v * v;
    }
    const double n = static_cast<double>(values.size());
    histogram.minimum = minimum;
    histogram.maximum = maximum;
    histogram.mean = sum / n;
    histogram.variance = sum_of_squares / n - histogram.mean * histogram.mean;
    histogram.bin_width = (maximum - minimum) / bins;

    for (double v : values) ++histogram.counts[bin_of(v, minimum, histogram.bin_width, bins)];
    histogram.largest_count = *std::max_element(histogram.counts.begin(), histogram.counts.end());
    return histogram;
}

}  // namespace other
