// The Mackey-Glass delay-differential equation among the test signals:
//   dx/dt = beta x(t - tau) / (1 + x(t - tau)^n) - gamma x(t),
// chaotic with the defaults beta 0.2, gamma 0.1, n 10, tau 17 (correlation
// dimension about 2.0).
//
// It is integrated with a classical Runge-Kutta step h that divides tau exactly
// (tau / K, the K smallest with h <= 0.1), so the delayed time of a step's first and
// last stage falls on a grid point. A history buffer keeps the value and the slope
// of the last K + 1 grid points; the delayed value at a step's middle stages is
// their cubic Hermite interpolation at the half step. The history before t = 0 is
// constant. Samples are taken every sampling interval by the same interpolation
// between the two grid points around the sampling instant, so any rate can be asked.
//
// Pure: no drawing, keys or files.
#pragma once

#include <vector>

#include "vortelix/generate/keep_alive.h"

namespace generate {

struct MackeyGlassParameters {
    double beta = 0.2;
    double gamma = 0.1;
    double n = 10.0;
    double tau = 17.0;  // above 0
};

// The longest integration step; the one used is tau / K for the smallest whole K
// that keeps it at most this long.
inline constexpr double longest_mackey_glass_step = 0.1;

// The longest delay the generator takes: its history buffer holds tau / 0.1 grid
// points.
inline constexpr double largest_mackey_glass_delay = 1000.0;

// K, the integration steps per delay tau (at least 1).
int mackey_glass_steps_per_delay(double tau);

// The orbit from the constant history x(t) = `x` for t <= 0, sampled every
// `sampling_interval`: `discard` samples thrown away (none when it is 0 or
// negative), then `points` samples, the first one sampling interval after the
// discard phase. `x` is left holding the last sample. Nothing checks that the
// values stay finite.
std::vector<double> mackey_glass_orbit(double& x, const MackeyGlassParameters& parameters, double sampling_interval,
                                       int discard, int points, const KeepAlive& keep_alive = {});

}  // namespace generate
