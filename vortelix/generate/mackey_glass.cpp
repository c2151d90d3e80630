#include "vortelix/generate/mackey_glass.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace generate {

namespace {

// One grid point of the solution: its value and its slope dx/dt.
struct GridPoint {
    double x;
    double slope;
};

// The cubic Hermite interpolation between grid points a and b, h apart, at the
// fraction theta of the way (theta 0 gives exactly a.x).
double hermite(const GridPoint& a, const GridPoint& b, double h, double theta) {
    const double t2 = theta * theta, t3 = t2 * theta;
    return (2 * t3 - 3 * t2 + 1) * a.x + (t3 - 2 * t2 + theta) * h * a.slope + (3 * t2 - 2 * t3) * b.x +
           (t3 - t2) * h * b.slope;
}

// Integrates the equation on the grid t_k = k h and keeps the last K + 1 grid
// points, those the delayed terms of the next step read.
class MackeyGlassIntegrator {
public:
    MackeyGlassIntegrator(const MackeyGlassParameters& q, double start)
        : q_(q),
          steps_per_delay_(mackey_glass_steps_per_delay(q.tau)),
          h_(q.tau / steps_per_delay_),
          start_(start),
          history_(static_cast<std::size_t>(steps_per_delay_) + 1) {
        previous_ = current_ = {start, rate(start, start)};
        history_[0] = current_;
    }

    double step_size() const { return h_; }
    std::int64_t grid_index() const { return index_; }
    const GridPoint& previous() const { return previous_; }
    const GridPoint& current() const { return current_; }

    // From grid point k to k + 1. The delayed times of the stages are t_k - tau,
    // t_k + h/2 - tau and t_(k+1) - tau: grid points k - K and k - K + 1 and the
    // half step between them, all in the constant history while k < K. The first
    // stage is the slope kept with grid point k.
    void step() {
        double middle = start_, last = start_;
        if (index_ >= steps_per_delay_) {
            const GridPoint& a = at(index_ - steps_per_delay_);
            const GridPoint& b = at(index_ - steps_per_delay_ + 1);
            middle = hermite(a, b, h_, 0.5);
            last = b.x;
        }
        const double x = current_.x;
        const double k1 = current_.slope;
        const double k2 = rate(x + h_ / 2 * k1, middle);
        const double k3 = rate(x + h_ / 2 * k2, middle);
        const double k4 = rate(x + h_ * k3, last);
        const double next = ((k2 + k3) * 2 + k1 + k4) * (h_ / 6) + x;
        previous_ = current_;
        ++index_;
        // The slope at the new grid point: its delayed time t_(k+1) - tau is `last`.
        current_ = {next, rate(next, last)};
        at(index_) = current_;
    }

private:
    double rate(double x, double delayed) const {
        return q_.beta * delayed / (1 + std::pow(delayed, q_.n)) - q_.gamma * x;
    }
    // Grid point k, one of the last K + 1.
    GridPoint& at(std::int64_t k) { return history_[static_cast<std::size_t>(k % (steps_per_delay_ + 1))]; }

    MackeyGlassParameters q_;
    int steps_per_delay_;
    double h_;
    double start_;
    std::vector<GridPoint> history_;
    GridPoint previous_{}, current_{};
    std::int64_t index_ = 0;
};

}  // namespace

int mackey_glass_steps_per_delay(double tau) {
    // The small allowance keeps a tau of 17 at 170 steps despite 17 / 0.1 rounding up.
    const double steps = std::ceil(tau / longest_mackey_glass_step - 1e-9);
    return steps < 1 ? 1 : static_cast<int>(steps);
}

std::vector<double> mackey_glass_orbit(double& x, const MackeyGlassParameters& parameters, double sampling_interval,
                                       int discard, int points, const KeepAlive& keep_alive) {
    MackeyGlassIntegrator integrator(parameters, x);
    KeepAliveCounter counter(keep_alive);
    const double h = integrator.step_size();
    const std::int64_t skipped = discard > 0 ? discard : 0;
    const auto n = static_cast<std::size_t>(points > 0 ? points : 0);

    // The value at sample s (counted from 1), after stepping until the grid point
    // past its instant exists.
    auto sample = [&](std::int64_t s) {
        const double position = static_cast<double>(s) * sampling_interval / h;
        const auto below = static_cast<std::int64_t>(std::floor(position));
        while (integrator.grid_index() <= below) {
            integrator.step();
            counter.step();
        }
        return hermite(integrator.previous(), integrator.current(), h, position - static_cast<double>(below));
    };

    for (std::int64_t s = 1; s <= skipped; ++s) x = sample(s);
    std::vector<double> samples(n);
    for (std::size_t i = 0; i < n; ++i) samples[i] = sample(skipped + 1 + static_cast<std::int64_t>(i));
    if (n > 0) x = samples.back();
    return samples;
}

}  // namespace generate
