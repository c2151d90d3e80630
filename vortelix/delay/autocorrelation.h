// The autocorrelation of a series through two real transforms, its first local
// minimum and the range of delays that minimum sets.
//
// With x~ the first n points less their mean, zero-padded to S values (S at least
// 2n, so the circular sum never wraps), the forward transform's packed values e
// give the power 2 (e_2k^2 + e_2k+1^2) / S in slot 2k (slot 2k + 1 zero), and the
// inverse transform of that gives
//   a_k = (4 / S^2) sum_(t = 0 .. n-1-k) x~_t x~_(t+k)
// plus (8 / S^3) (sum_t x~_t (-1)^t)^2 at odd k, because the Nyquist term is
// folded into slot 0. It is not normalised.
//
// Pure: the caller shows each transform's progress (one box per transform).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vortelix/fft/fft.h"

namespace delay {

// Twice the smallest power of two not below n, at most fft::largest_transform_size.
std::int32_t autocorrelation_transform_size(std::int32_t n);

// First transform: S values holding the power of the mean-removed, zero-padded
// series (which must have at most S/2 points).
std::vector<double> autocorrelation_power(std::span<const double> series, std::int32_t size,
                                          const fft::ProgressReport& report = {});

// Second transform, in place: the power array becomes the autocorrelation.
void autocorrelation_from_power(std::vector<double>& power, const fft::ProgressReport& report = {});

// Both transforms.
std::vector<double> autocorrelation(std::span<const double> series, std::int32_t size);

// The lag of the first local minimum: past the initial rise while
// d = a_(i+1) - a_(i-1) >= 0, then one lag more, then while d < 0. A search that
// meets the end of the array stops there and gives the last lag it reached.
std::int32_t first_minimum_lag(std::span<const double> a);

// T_max in seconds: twice the first minimum's lag, at most a quarter of the
// transform, S dt / 4.
double maximum_delay_range(std::int32_t first_minimum, std::int32_t size, double interval);

// The number of delays L = trunc(rate T_max).
std::int32_t delay_count(double rate, double maximum_range);

struct Extremes {
    double minimum = 9.0e9;
    double maximum = -9.0e9;
};

// Smallest and largest of the first `count` values (at most all of them).
Extremes extremes_of(std::span<const double> values, std::int32_t count);

}  // namespace delay
