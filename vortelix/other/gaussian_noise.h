// Gaussian noise superimposed on the points in use of a series:
//
//   y[i] = sources.gaussian_random(mean, variance) + x[i]   for i = 0 .. N - 1, in order,
//
// one draw per point from the given random sources. The result is a new array of
// the N noisy values; the series itself is not touched.
#pragma once

#include <span>
#include <vector>

#include "vortelix/randomness/random_sources.h"

namespace other {

// A variance of 0 or below is out of range; the prompt replaces it by this one.
inline constexpr double fallback_variance = 1.0;

std::vector<double> superimpose_gaussian_noise(std::span<const double> points_in_use, double mean, double variance,
                                               randomness::RandomSources& sources);

}  // namespace other
