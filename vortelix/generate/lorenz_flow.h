// The Lorenz flow, integrated with one classical fourth-order Runge-Kutta step per
// sampling interval:
//   dx/dt = sigma (y - x),   dy/dt = (R - z) x - y,   dz/dt = x y - b z.
// Pure: the workbench's Lorenz generator and the sample series of examples/ both
// step with these functions, so they produce the same bytes.
#pragma once

#include <vector>

#include "vortelix/generate/keep_alive.h"
#include "vortelix/generate/runge_kutta.h"

namespace generate {

struct LorenzParameters {
    double sigma = 16.0;
    double R = 45.92;
    double b = 4.0;
};

struct LorenzPoint {
    double x = 0.314;
    double y = 0.314;
    double z = 0.314;
};

using LorenzStepSize = RungeKuttaStep;

// Advances the point by one Runge-Kutta step; all three coordinates are updated
// from the stage values of this step.
void lorenz_step(LorenzPoint& point, const LorenzParameters& parameters, const LorenzStepSize& step);

// The three columns of a Lorenz data file, x (the TimeSeries), y and z.
struct LorenzOrbit {
    std::vector<double> x, y, z;
};

// The orbit from `point` at step h: `discard` steps thrown away (none when it is 0
// or negative), then `points` steps, each sample taken after its step, so the first
// sample is the state one step after the discard phase. The end state is left in
// `point`. Nothing checks that the values stay finite.
LorenzOrbit lorenz_orbit(LorenzPoint& point, const LorenzParameters& parameters, double h, int discard,
                         int points, const KeepAlive& keep_alive = {});

}  // namespace generate
