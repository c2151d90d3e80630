// The average displacement curve and the 40% slope criterion that picks the
// reconstruction delay from it.
//
// At delay tau, with M = N - (m - 1) tau - 1 reference points and delay vectors of
// m components,
//   d_i = sqrt(sum_(j = 1 .. m-1) (x_(i + j tau) - x_i)^2),   D(tau) = (sum d_i) / M,
// the mean distance of each delay vector from the point that repeats its first
// coordinate. D(0) = 0; a delay without reference points (M <= 0) and an embedding
// dimension below 2 give 0.
//
// The curve grows delay by delay: D(0) .. D(3), then on while the central slope
// D(J + 1) - D(J - 1) at the newest full delay J is above 40% of the initial slope
// s0 = D(3) - D(1). J starts at 2 and ends at the first delay from 3 on that meets
// the criterion, or at L - 2; when s0 <= 0 or L <= 4 it stays 2. The caller then
// either completes the curve to L - 1 or holds its tail at the last value computed.
//
// Pure: progress 100 tau / L (integer division) goes to the caller's report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vortelix/fft/fft.h"

namespace delay {

// N - (m - 1) tau - 1, in 64 bits so that no product overflows.
std::int64_t reference_points(std::int64_t points, int dimension, std::int32_t delay);

// D(tau) of the series for embedding dimension m.
double average_displacement(std::span<const double> series, int dimension, std::int32_t delay);

struct DisplacementCurve {
    std::vector<double> values;  // L entries, D(tau) for tau = 0 .. L - 1
    std::int32_t computed = 0;   // delays 0 .. computed - 1 hold their own D(tau)
    // J from the criterion; none when fewer than four delays fit (L < 4).
    std::optional<std::int32_t> criterion_delay;

    std::int32_t delays() const { return static_cast<std::int32_t>(values.size()); }
    bool complete() const { return computed == delays(); }
};

// D(0) .. D(3) and then the delays up to the criterion, of a curve of `delays` (L)
// entries.
DisplacementCurve displacement_to_slope_criterion(std::span<const double> series, int dimension,
                                                  std::int32_t delays,
                                                  const fft::ProgressReport& report = {});

// The remaining delays up to L - 1.
void complete_displacement(DisplacementCurve& curve, std::span<const double> series, int dimension,
                           const fft::ProgressReport& report = {});

// The delays not computed take the last value computed.
void hold_displacement_tail(DisplacementCurve& curve);

// Largest of D(0) .. D(L - 1), from -9.0e9.
double displacement_maximum(const DisplacementCurve& curve);

// The cursor's slope as a percentage of the initial slope:
// 100 (D(J + 1) - D(J - 1)) / (D(3) - D(1)) for J >= 3, 100 below. None where
// D(J + 1) lies beyond the curve, fewer than four delays fit, or the initial
// slope is 0.
std::optional<double> slope_percentage(const DisplacementCurve& curve, std::int32_t delay);

}  // namespace delay
