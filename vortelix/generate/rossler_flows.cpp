/*
 * Supplies the derivatives of two flows and leaves stepping, discarding and sampling to
 * `flow_orbit`, which advances `point` in place.
 */
#include "vortelix/generate/rossler_flows.h"

namespace generate {

FlowOrbit<3> rossler_orbit(FlowState<3>& point, const RosslerParameters& parameters, double h, int discard,
                           int points, const KeepAlive& keep_alive) {
    const RosslerParameters q = parameters;
    const auto derivative = [q](const FlowState<3>& p) -> FlowState<3> {
        // With the defaults, (1, 1, 1) gives (-2, 1.2, -4.5).
        return {-p[1] - p[2], p[0] + q.a * p[1], q.b + p[2] * (p[0] - q.c)};
    };
    return flow_orbit(point, derivative, h, discard, points, keep_alive);
}

FlowOrbit<4> hyper_chaos_orbit(FlowState<4>& point, const HyperChaosParameters& parameters, double h,
                               int discard, int points, const KeepAlive& keep_alive) {
    const HyperChaosParameters q = parameters;
    const auto derivative = [q](const FlowState<4>& p) -> FlowState<4> {
        // The third component multiplies x by z without subtracting c; with the defaults, (-10,
        // -6, 0, 10) gives (6, -1.5, 3, 0.5).
        return {-p[1] - p[2], p[0] + q.a * p[1] + p[3], q.b + p[0] * p[2], -q.c * p[2] + q.d * p[3]};
    };
    return flow_orbit(point, derivative, h, discard, points, keep_alive);
}

}  // namespace generate
