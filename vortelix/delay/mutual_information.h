// The average mutual information of a series with itself delayed, the delay
// estimate of the field's choice: its first minimum marks the delay at which
// x(t + tau) tells least about x(t) before the dynamics fold information back.
//
// The values of the series fall into `bins` equal bins between its smallest and
// largest value (the largest value into the top bin). At delay tau the pairs
// (x_t, x_(t+tau)), t = 0 .. n - 1 - tau, give the joint frequencies p_ij and their
// own marginals p_i (of x_t) and p_j (of x_(t+tau)), and
//   I(tau) = sum_ij p_ij ln(p_ij / (p_i p_j))   (nats).
// I(0) is the entropy of the binned series, at most ln(bins); independent values
// give about (bins - 1)^2 / (2 (n - tau)), the bias of a histogram of bins^2 cells.
// A series without spread, and a delay without pairs, give 0.
//
// Pure: progress 100 tau / L (integer division) goes to the caller's report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vortelix/fft/fft.h"

namespace delay {

// The bin count of the histogram, as the field's standard tool uses it.
inline constexpr int mutual_information_bins = 16;

// I(tau) for tau = 0 .. delays - 1.
std::vector<double> mutual_information(std::span<const double> series, std::int32_t delays,
                                       int bins = mutual_information_bins,
                                       const fft::ProgressReport& report = {});

// The first local minimum of a curve: the first tau from 1 on with
// I(tau) < I(tau - 1) and I(tau) <= I(tau + 1). None when the curve falls to its
// last value or never falls.
std::optional<std::int32_t> first_minimum(std::span<const double> curve);

}  // namespace delay
