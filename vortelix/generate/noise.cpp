/*
 * Fills a vector with successive draws from the caller's random sources; the two noises differ
 * only in the draw they pass to the common loop.
 */
#include "vortelix/generate/noise.h"

#include <cstddef>

#include "vortelix/randomness/random_sources.h"

namespace generate {

namespace {

template <typename Draw>
std::vector<double> draw_samples(int points, Draw draw) {
    // A negative count gives an empty series; cast directly to an unsigned size, it would become
    // enormous.
    std::vector<double> samples(static_cast<std::size_t>(points > 0 ? points : 0));
    for (double& sample : samples) sample = draw();
    return samples;
}

}  // namespace

std::vector<double> gaussian_noise(randomness::RandomSources& sources, double mean, double variance, int points) {
    return draw_samples(points, [&] { return sources.gaussian_random(mean, variance); });
}

std::vector<double> uniform_noise(randomness::RandomSources& sources, double minimum, double maximum, int points) {
    return draw_samples(points, [&] { return sources.uniform_random(minimum, maximum); });
}

}  // namespace generate
