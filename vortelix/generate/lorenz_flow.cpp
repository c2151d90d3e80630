/*
 * Fits named Lorenz coordinates to the shared Runge-Kutta code: both functions copy the point into
 * an array, integrate there and copy the end state back.
 */
#include "vortelix/generate/lorenz_flow.h"

#include <utility>

namespace generate {

namespace {

// The Lorenz derivative on the coordinates (x, y, z).
struct LorenzDerivative {
    // Held by reference, so the parameters must outlive the derivative; here it lives only during
    // one integration call.
    const LorenzParameters& q;
    FlowState<3> operator()(const FlowState<3>& p) const {
        // With the default parameters, (1, 1, 1) gives (0, 43.92, -3).
        return {q.sigma * (p[1] - p[0]), (q.R - p[2]) * p[0] - p[1], p[0] * p[1] - q.b * p[2]};
    }
};

}  // namespace

void lorenz_step(LorenzPoint& point, const LorenzParameters& parameters, const LorenzStepSize& step) {
    FlowState<3> s{point.x, point.y, point.z};
    runge_kutta_step(s, LorenzDerivative{parameters}, step);
    point = {s[0], s[1], s[2]};
}

LorenzOrbit lorenz_orbit(LorenzPoint& point, const LorenzParameters& parameters, double h, int discard,
                         int points, const KeepAlive& keep_alive) {
    FlowState<3> s{point.x, point.y, point.z};
    FlowOrbit<3> columns = flow_orbit(s, LorenzDerivative{parameters}, h, discard, points, keep_alive);
    point = {s[0], s[1], s[2]};
    return {std::move(columns[0]), std::move(columns[1]), std::move(columns[2])};
}

}  // namespace generate
