// Counting the values of a series into equal-width bins between its minimum and
// maximum, with the mean and the population variance shown beside the chart.
//
//   minimum and maximum start at 9e9 and -9e9 (so a series lying wholly above 9e9
//   reports a minimum of 9e9), sum and sum of squares in value order;
//   mean = sum / N, variance = sum of squares / N - mean^2 (divided by N);
//   bin width = (maximum - minimum) / bins;
//   bin of v = trunc((v - minimum) / bin width), at most bins - 1, so the maximum
//   itself, and a value that rounding puts past the last edge, land in the last bin.
// A series whose values are all equal has a bin width of 0: every value is counted
// in the first bin. Every value is counted exactly once, so the counts sum to N.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace other {

inline constexpr int default_bins = 10;
// An entry outside 2 .. N / 2 is replaced by this (even where it exceeds N / 2).
inline constexpr int fallback_bins = 3;

struct Histogram {
    std::vector<std::int32_t> counts;  // one per bin: up to every point in use
    double minimum = 0.0;
    double maximum = 0.0;
    double mean = 0.0;
    double variance = 0.0;
    double bin_width = 0.0;
    std::int32_t largest_count = 0;
};

// The largest number of bins offered for N points: N / 2 (whole-number division).
int largest_bin_count(int points);

// The number of bins for a typed whole number: the entry when it lies in
// 2 .. N / 2, else fallback_bins (the caller then says so).
bool bins_in_range(long entry, int points);
int bins_for_entry(long entry, int points);

// Counts the values (at most 32767 of them, as a series holds) into `bins` bins
// (at least 1).
Histogram count_histogram(std::span<const double> values, int bins);

}  // namespace other
