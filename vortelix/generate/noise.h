// White noise test signals drawn from the workbench's random sources: one
// Gaussian draw (mean, variance) or one uniform draw on [minimum, maximum] per
// sample, in sample order.
#pragma once

#include <vector>

namespace randomness {
class RandomSources;
}

namespace generate {

std::vector<double> gaussian_noise(randomness::RandomSources& sources, double mean, double variance, int points);
std::vector<double> uniform_noise(randomness::RandomSources& sources, double minimum, double maximum, int points);

}  // namespace generate
