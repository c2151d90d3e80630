// The Mackey-Glass integration against solutions known in closed form and against a
// fine integration written out separately: the constant history, the delayed
// values read back from the history buffer, sampling at rates that do not divide
// the step, and the discard phase.
#include "vortelix/generate/mackey_glass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace generate {
namespace {

TEST(MackeyGlass, StepDividesTheDelayAndIsAtMostATenth) {
    struct Case {
        double tau;
        int steps;
    };
    for (const Case c : {Case{17, 170}, Case{0.1, 1}, Case{0.05, 1}, Case{0.15, 2}, Case{30, 300}, Case{1000, 10000},
                         Case{17.03, 171}}) {
        EXPECT_EQ(mackey_glass_steps_per_delay(c.tau), c.steps) << c.tau;
        EXPECT_LE(c.tau / c.steps, longest_mackey_glass_step * (1 + 1e-12)) << c.tau;
    }
}

// Without the delayed term (beta 0) the equation is dx/dt = -gamma x: samples are
// x0 e^(-gamma t) at every sampling interval, whether or not it is a multiple of
// the integration step.
TEST(MackeyGlass, WithoutFeedbackSamplesDecayExponentially) {
    for (const double interval : {1.0, 0.37, 0.05, 2.5}) {
        double x = 1.3;
        const std::vector<double> samples = mackey_glass_orbit(x, {0.0, 0.1, 10, 17}, interval, 0, 400);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i + 1) * interval;
            ASSERT_NEAR(samples[i], 1.3 * std::exp(-0.1 * t), 1e-9) << "interval " << interval << ", t " << t;
        }
        EXPECT_EQ(x, samples.back()) << "the last sample is left as the state";
    }
}

// The solution on its first two delay intervals from the constant history x0:
//   0 <= t <= tau:    x(t - tau) = x0, so x relaxes to c / gamma with c = beta g(x0)
//                     (g(u) = u / (1 + u^n)) in closed form;
//   tau <= t <= 2 tau: x(t - tau) is that closed form, integrated here with a step
//                     a hundred times finer than the generator's.
struct FirstIntervals {
    MackeyGlassParameters q;
    double x0;

    double g(double u) const { return u / (1 + std::pow(u, q.n)); }
    double first(double t) const {
        const double rest = q.beta * g(x0) / q.gamma;
        return rest + (x0 - rest) * std::exp(-q.gamma * t);
    }
    // x at the times tau + j * dt for j = 0 .. steps, by fine Runge-Kutta steps.
    std::vector<double> second(double dt, int steps) const {
        auto rate = [&](double t, double x) { return q.beta * g(first(t - q.tau)) - q.gamma * x; };
        std::vector<double> x{first(q.tau)};
        for (int j = 0; j < steps; ++j) {
            const double t = q.tau + j * dt, v = x.back();
            const double k1 = rate(t, v), k2 = rate(t + dt / 2, v + dt / 2 * k1), k3 = rate(t + dt / 2, v + dt / 2 * k2),
                         k4 = rate(t + dt, v + dt * k3);
            x.push_back(v + dt / 6 * (k1 + 2 * k2 + 2 * k3 + k4));
        }
        return x;
    }
};

TEST(MackeyGlass, FirstTwoDelayIntervalsFollowTheHistory) {
    const FirstIntervals exact{{0.2, 0.1, 10, 17}, 0.5};
    double x = exact.x0;
    const double interval = 0.25;  // 2.5 integration steps: samples fall between grid points too
    const std::vector<double> samples = mackey_glass_orbit(x, exact.q, interval, 0, 136);  // up to 2 tau
    const std::vector<double> second = exact.second(0.001, 17000);
    double worst = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i + 1) * interval;
        const double expected = t <= exact.q.tau ? exact.first(t) : second[std::lround((t - exact.q.tau) / 0.001)];
        worst = std::max(worst, std::abs(samples[i] - expected));
    }
    EXPECT_LT(worst, 1e-9);
}

TEST(MackeyGlass, DiscardedSamplesComeFirst) {
    double whole_start = 0.9, x = 0.9;
    const std::vector<double> whole = mackey_glass_orbit(whole_start, {}, 0.7, 0, 60);
    const std::vector<double> later = mackey_glass_orbit(x, {}, 0.7, 25, 35);
    ASSERT_EQ(later.size(), 35u);
    for (std::size_t i = 0; i < later.size(); ++i) EXPECT_EQ(later[i], whole[25 + i]) << i;
    double negative_start = 0.9;
    EXPECT_EQ(mackey_glass_orbit(negative_start, {}, 0.7, -5, 60), whole) << "a negative count discards nothing";
}

}  // namespace
}  // namespace generate
