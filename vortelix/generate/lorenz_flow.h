// The Lorenz flow, integrated with one classical fourth-order Runge-Kutta step per
// sampling interval:
//   dx/dt = sigma (y - x),   dy/dt = (R - z) x - y,   dz/dt = x y - b z.
// Pure: the workbench's Lorenz generator and the sample series of examples/ both
// step with these functions, so they produce the same bytes.
#pragma once

#include <string>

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

// The step size h and its half and sixth, computed once per run.
struct LorenzStepSize {
    explicit LorenzStepSize(double h) : h(h), half(h / 2), sixth(h / 6) {}
    double h, half, sixth;
};

// Advances the point by one Runge-Kutta step; all three coordinates are updated
// from the stage values of this step.
void lorenz_step(LorenzPoint& point, const LorenzParameters& parameters, const LorenzStepSize& step);

// One data-file row "%lf\t%lf\t%lf\n" of a point.
std::string format_lorenz_row(const LorenzPoint& point);

// The rows of a Lorenz data file: `discard` steps thrown away, then `rows` steps,
// each written after its step, starting from `start`. The end state is left in `start`.
std::string lorenz_rows(LorenzPoint& start, const LorenzParameters& parameters, double h,
                        int discard, int rows);

}  // namespace generate
