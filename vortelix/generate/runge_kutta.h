// The fixed-step classical fourth-order Runge-Kutta integration that the flows
// among the test signals share (Lorenz, Rossler, Rossler hyper-chaos), and the
// sampling of an orbit at that step.
//
// The operations are written in one order for every flow, so that a flow's bytes
// depend on its derivative alone:
//   k1 = f(s), k2 = f(s + h/2 k1), k3 = f(s + h/2 k2), k4 = f(s + h k3),
//   s_i <- ((k2_i + k3_i) 2 + k1_i + k4_i) (h/6) + s_i   for every coordinate i,
// all coordinates updated from the stages of this step.
//
// Pure: no drawing, keys or files.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "vortelix/generate/keep_alive.h"

namespace generate {

template <std::size_t D>
using FlowState = std::array<double, D>;

// The step size h and its half and sixth, computed once per run.
struct RungeKuttaStep {
    explicit RungeKuttaStep(double h) : h(h), half(h / 2), sixth(h / 6) {}
    double h, half, sixth;
};

// s + factor k, coordinate by coordinate.
template <std::size_t D>
FlowState<D> runge_kutta_offset(const FlowState<D>& s, double factor, const FlowState<D>& k) {
    FlowState<D> moved;
    for (std::size_t i = 0; i < D; ++i) moved[i] = s[i] + factor * k[i];
    return moved;
}

// Advances `s` by one step of ds/dt = derivative(s).
template <std::size_t D, typename Derivative>
void runge_kutta_step(FlowState<D>& s, const Derivative& derivative, const RungeKuttaStep& step) {
    const FlowState<D> k1 = derivative(s);
    const FlowState<D> k2 = derivative(runge_kutta_offset(s, step.half, k1));
    const FlowState<D> k3 = derivative(runge_kutta_offset(s, step.half, k2));
    const FlowState<D> k4 = derivative(runge_kutta_offset(s, step.h, k3));
    for (std::size_t i = 0; i < D; ++i) s[i] = ((k2[i] + k3[i]) * 2 + k1[i] + k4[i]) * step.sixth + s[i];
}

// One column per coordinate, the first being the TimeSeries of the flow's file.
template <std::size_t D>
using FlowOrbit = std::array<std::vector<double>, D>;

// The orbit from `s` at step h: `discard` steps thrown away (none when it is 0 or
// negative), then `points` steps, each sample taken after its step, so the first
// sample is the state one step after the discard phase. The end state is left in
// `s`. Nothing checks that the values stay finite.
template <std::size_t D, typename Derivative>
FlowOrbit<D> flow_orbit(FlowState<D>& s, const Derivative& derivative, double h, int discard, int points,
                        const KeepAlive& keep_alive = {}) {
    const RungeKuttaStep step(h);
    KeepAliveCounter counter(keep_alive);
    for (int i = 0; i < discard; ++i, counter.step()) runge_kutta_step(s, derivative, step);
    FlowOrbit<D> orbit;
    const auto n = static_cast<std::size_t>(points > 0 ? points : 0);
    for (std::vector<double>& column : orbit) column.resize(n);
    for (std::size_t t = 0; t < n; ++t, counter.step()) {
        runge_kutta_step(s, derivative, step);
        for (std::size_t i = 0; i < D; ++i) orbit[i][t] = s[i];
    }
    return orbit;
}

}  // namespace generate
