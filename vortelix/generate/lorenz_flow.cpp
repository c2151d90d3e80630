#include "vortelix/generate/lorenz_flow.h"

namespace generate {

namespace {

LorenzPoint derivative(const LorenzPoint& p, const LorenzParameters& q) {
    return {q.sigma * (p.y - p.x), (q.R - p.z) * p.x - p.y, p.x * p.y - q.b * p.z};
}

LorenzPoint offset(const LorenzPoint& p, double factor, const LorenzPoint& k) {
    return {p.x + factor * k.x, p.y + factor * k.y, p.z + factor * k.z};
}

double combine(double k1, double k2, double k3, double k4, double sixth, double old) {
    return ((k2 + k3) * 2 + k1 + k4) * sixth + old;
}

}  // namespace

void lorenz_step(LorenzPoint& point, const LorenzParameters& parameters, const LorenzStepSize& step) {
    const LorenzPoint k1 = derivative(point, parameters);
    const LorenzPoint k2 = derivative(offset(point, step.half, k1), parameters);
    const LorenzPoint k3 = derivative(offset(point, step.half, k2), parameters);
    const LorenzPoint k4 = derivative(offset(point, step.h, k3), parameters);
    point = {combine(k1.x, k2.x, k3.x, k4.x, step.sixth, point.x),
             combine(k1.y, k2.y, k3.y, k4.y, step.sixth, point.y),
             combine(k1.z, k2.z, k3.z, k4.z, step.sixth, point.z)};
}

LorenzOrbit lorenz_orbit(LorenzPoint& point, const LorenzParameters& parameters, double h, int discard,
                         int points, const KeepAlive& keep_alive) {
    const LorenzStepSize step(h);
    KeepAliveCounter counter(keep_alive);
    for (int i = 0; i < discard; ++i, counter.step()) lorenz_step(point, parameters, step);
    LorenzOrbit orbit;
    const auto n = static_cast<std::size_t>(points > 0 ? points : 0);
    orbit.x.resize(n);
    orbit.y.resize(n);
    orbit.z.resize(n);
    for (std::size_t i = 0; i < n; ++i, counter.step()) {
        lorenz_step(point, parameters, step);
        orbit.x[i] = point.x;
        orbit.y[i] = point.y;
        orbit.z[i] = point.z;
    }
    return orbit;
}

}  // namespace generate
