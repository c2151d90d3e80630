/*
 * Returns a noisy copy of the points, drawing in index order; an empty span gives an empty vector
 * without a draw.
 */
#include "vortelix/other/gaussian_noise.h"

namespace other {

std::vector<double> superimpose_gaussian_noise(std::span<const double> points_in_use, double mean, double variance,
                                               randomness::RandomSources& sources) {
    std::vector<double> noisy(points_in_use.size());
    for (std::size_t i = 0; i < points_in_use.size(); ++i)
        noisy[i] = sources.gaussian_random(mean, variance) + points_in_use[i];
    return noisy;
}

}  // namespace other
