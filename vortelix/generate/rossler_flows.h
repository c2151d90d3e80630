// The two Rossler flows among the test signals, integrated with one fixed
// Runge-Kutta step per sampling interval (runge_kutta.h):
//   Rossler       dx/dt = -y - z,  dy/dt = x + a y,      dz/dt = b + z (x - c)
//   hyper-chaos   dx/dt = -y - z,  dy/dt = x + a y + w,  dz/dt = b + x z,
//                 dw/dt = -c z + d w
// The defaults are the classic chaotic ones: a 0.2, b 0.2, c 5.7 (largest exponent
// about 0.07 per unit time, correlation dimension about 2), and a 0.25, b 3,
// c 0.5, d 0.05 for the four-variable system with two positive exponents (about
// 0.11 and 0.02).
//
// Pure: no drawing, keys or files.
#pragma once

#include "vortelix/generate/keep_alive.h"
#include "vortelix/generate/runge_kutta.h"

namespace generate {

struct RosslerParameters {
    double a = 0.2;
    double b = 0.2;
    double c = 5.7;
};

struct HyperChaosParameters {
    double a = 0.25;
    double b = 3.0;
    double c = 0.5;
    double d = 0.05;
};

// The orbits from `point` (x, y, z and, for the hyper-chaos, w) at step h, sampled
// as flow_orbit does; the end state is left in `point`. Nothing checks that the
// values stay finite.
FlowOrbit<3> rossler_orbit(FlowState<3>& point, const RosslerParameters& parameters, double h, int discard,
                           int points, const KeepAlive& keep_alive = {});
FlowOrbit<4> hyper_chaos_orbit(FlowState<4>& point, const HyperChaosParameters& parameters, double h,
                               int discard, int points, const KeepAlive& keep_alive = {});

}  // namespace generate
