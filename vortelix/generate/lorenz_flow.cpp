#include "vortelix/generate/lorenz_flow.h"

#include <cstdio>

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

std::string format_lorenz_row(const LorenzPoint& point) {
    char line[128];
    std::snprintf(line, sizeof line, "%lf\t%lf\t%lf\n", point.x, point.y, point.z);
    return line;
}

std::string lorenz_rows(LorenzPoint& start, const LorenzParameters& parameters, double h,
                        int discard, int rows) {
    const LorenzStepSize step(h);
    for (int i = 0; i < discard; ++i) lorenz_step(start, parameters, step);
    std::string text;
    for (int i = 0; i < rows; ++i) {
        lorenz_step(start, parameters, step);
        text += format_lorenz_row(start);
    }
    return text;
}

}  // namespace generate
