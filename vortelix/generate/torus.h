// Quasi-periodic motion on an n-torus: a sum of sinusoids sampled at whole times
//   s(t) = sum over k of a_k sin(t w_k + phi_k),   t = i + time origin,
// with w_k = f_k (2 pi / sampling rate) in radians per sample and phi_k the phase
// in degrees times pi / 180. The terms are added in component order.
#pragma once

#include <span>
#include <vector>

namespace generate {

struct TorusComponent {
    double frequency_hz = 0.0;
    double amplitude = 1.0;
    double phase_degrees = 0.0;
};

// `points` samples from t = time_origin on (the origin may be negative).
std::vector<double> torus_series(std::span<const TorusComponent> components, double sampling_rate,
                                 int time_origin, int points);

}  // namespace generate
