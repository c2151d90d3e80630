/*
 * Iterates each map in place on the caller's state, first without recording and then once per
 * sample, so the final state equals the last sample taken. With no samples asked for, the
 * discarded iterations still advance it.
 */
#include "vortelix/generate/chaotic_maps.h"

#include <cstddef>

namespace generate {

namespace {

// A negative count must become 0 before the conversion, which would otherwise turn -1 into the
// largest std::size_t.
std::size_t sample_count(int points) { return static_cast<std::size_t>(points > 0 ? points : 0); }

double logistic_step(double x, double a) { return (a * x) * (1 - x); }

void henon_step(HenonPoint& p, const HenonParameters& q) {
    // The old x is still needed for y. From (1, 0.5) with A = 1.4 and B = 0.3 the step gives x =
    // 0.1 and y = 0.3; overwriting x first would give y = 0.03.
    const double next_x = (1 - (q.A * p.x) * p.x) + p.y;
    p.y = q.B * p.x;
    p.x = next_x;
}

}  // namespace

std::vector<double> logistic_orbit(double& x, double a, int discard, int points) {
    for (int i = 0; i < discard; ++i) x = logistic_step(x, a);
    std::vector<double> samples(sample_count(points));
    for (double& sample : samples) sample = x = logistic_step(x, a);
    return samples;
}

HenonOrbit henon_orbit(HenonPoint& point, const HenonParameters& parameters, int discard, int points) {
    for (int i = 0; i < discard; ++i) henon_step(point, parameters);
    HenonOrbit orbit;
    orbit.x.resize(sample_count(points));
    orbit.y.resize(orbit.x.size());
    for (std::size_t i = 0; i < orbit.x.size(); ++i) {
        henon_step(point, parameters);
        orbit.x[i] = point.x;
        orbit.y[i] = point.y;
    }
    return orbit;
}

}  // namespace generate
