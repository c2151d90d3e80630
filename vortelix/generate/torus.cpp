/*
 * Converts each component once to radians and radians per sample, then sums the sinusoids afresh
 * at every sample time, so no rounding error builds up from one sample to the next.
 */
#include "vortelix/generate/torus.h"

#include <cmath>
#include <cstddef>

namespace generate {

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double radians_per_degree = 0.017453292519943295;

struct Sinusoid {
    double omega;  // radians per sample
    double phi;    // radians
    double amplitude;
};

}  // namespace

std::vector<double> torus_series(std::span<const TorusComponent> components, double sampling_rate,
                                 int time_origin, int points) {
    std::vector<Sinusoid> sinusoids;
    sinusoids.reserve(components.size());
    // A component of 25 Hz at a rate of 100 Hz turns by pi / 2 per sample and repeats every 4
    // samples.
    for (const TorusComponent& c : components)
        sinusoids.push_back({c.frequency_hz * (two_pi / sampling_rate), c.phase_degrees * radians_per_degree,
                             c.amplitude});
    // Zero or negative points give an empty series.
    std::vector<double> samples(static_cast<std::size_t>(points > 0 ? points : 0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A whole number of samples, exact as a double.
        const double t = static_cast<double>(static_cast<long>(i) + time_origin);
        double s = 0;
        for (const Sinusoid& k : sinusoids) s = k.amplitude * std::sin(t * k.omega + k.phi) + s;
        samples[i] = s;
    }
    return samples;
}

}  // namespace generate
