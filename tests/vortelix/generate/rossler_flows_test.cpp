// The two Rossler flows: their orbits against a Runge-Kutta step written out
// separately, and their published behaviour measured on the generator's own orbits
// by following nearby starts: the Rossler flow's largest exponent (about 0.07 per
// unit time), the hyper-chaos flow's two positive ones (about 0.11 and 0.02), and
// the hyper-chaos flow bounded.
#include "vortelix/generate/rossler_flows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "common/data_file.h"

namespace generate {
namespace {

using Vector = std::vector<double>;
using Derivative = std::function<Vector(const Vector&)>;

// A Runge-Kutta step on plain vectors, in the same order of operations as the
// generators use, sharing no code with them.
void reference_step(Vector& s, const Derivative& f, double h) {
    auto moved = [&](const Vector& k, double factor) {
        Vector t(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) t[i] = s[i] + factor * k[i];
        return t;
    };
    const Vector k1 = f(s), k2 = f(moved(k1, h / 2)), k3 = f(moved(k2, h / 2)), k4 = f(moved(k3, h));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = ((k2[i] + k3[i]) * 2 + k1[i] + k4[i]) * (h / 6) + s[i];
}

Vector rossler(const Vector& p) { return {-p[1] - p[2], p[0] + 0.2 * p[1], 0.2 + p[2] * (p[0] - 5.7)}; }

Vector hyper_chaos(const Vector& p) {
    return {-p[1] - p[2], p[0] + 0.25 * p[1] + p[3], 3.0 + p[0] * p[2], -0.5 * p[2] + 0.05 * p[3]};
}

TEST(RosslerFlows, OrbitsAreTheReferenceStepsAfterTheDiscardPhase) {
    struct Case {
        int discard;
        int steps_before_first_sample;
    };
    for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{7, 8}}) {
        FlowState<3> r{0.314, 0.314, 0.314};
        FlowState<4> hc{-10, -6, 0, 10};
        const FlowOrbit<3> r_orbit = rossler_orbit(r, {}, 0.1, c.discard, 4);
        const FlowOrbit<4> hc_orbit = hyper_chaos_orbit(hc, {}, 0.01, c.discard, 4);
        Vector r_ref{0.314, 0.314, 0.314}, hc_ref{-10, -6, 0, 10};
        for (int i = 1; i < c.steps_before_first_sample; ++i) {
            reference_step(r_ref, rossler, 0.1);
            reference_step(hc_ref, hyper_chaos, 0.01);
        }
        for (std::size_t t = 0; t < 4; ++t) {
            reference_step(r_ref, rossler, 0.1);
            reference_step(hc_ref, hyper_chaos, 0.01);
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r_orbit[i][t], r_ref[i]) << c.discard << " " << t;
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(hc_orbit[i][t], hc_ref[i]) << c.discard << " " << t;
        }
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r[i], r_ref[i]) << "the end state is left";
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(hc[i], hc_ref[i]) << "the end state is left";
    }
}

// The leading Lyapunov exponents from the flow's own orbits: `count` companion
// starts d0 away along orthogonal directions are followed for one unit of time with
// the orbit, their separations from it orthonormalised (Gram-Schmidt, in order),
// the growth of each logged, and the companions put back at distance d0 along the
// new directions; the mean log growths per unit time after `rounds` units.
template <std::size_t D, typename Orbit>
std::vector<double> leading_exponents(FlowState<D> p, const Orbit& orbit, double h, int rounds, std::size_t count) {
    const int steps = static_cast<int>(std::lround(1 / h));
    orbit(p, h, 20 * steps, 0);  // onto the attractor
    const double d0 = 1e-7;
    std::vector<FlowState<D>> directions(count, FlowState<D>{});
    for (std::size_t k = 0; k < count; ++k) directions[k][k] = 1;
    std::vector<double> logs(count, 0.0);
    for (int r = 0; r < rounds; ++r) {
        std::vector<FlowState<D>> companions(count, p);
        for (std::size_t k = 0; k < count; ++k)
            for (std::size_t i = 0; i < D; ++i) companions[k][i] += d0 * directions[k][i];
        orbit(p, h, steps, 0);
        for (std::size_t k = 0; k < count; ++k) {
            orbit(companions[k], h, steps, 0);
            FlowState<D>& u = directions[k];
            for (std::size_t i = 0; i < D; ++i) u[i] = (companions[k][i] - p[i]) / d0;
            for (std::size_t j = 0; j < k; ++j) {
                double dot = 0;
                for (std::size_t i = 0; i < D; ++i) dot += u[i] * directions[j][i];
                for (std::size_t i = 0; i < D; ++i) u[i] -= dot * directions[j][i];
            }
            double norm = 0;
            for (std::size_t i = 0; i < D; ++i) norm += u[i] * u[i];
            norm = std::sqrt(norm);
            logs[k] += std::log(norm);
            for (std::size_t i = 0; i < D; ++i) u[i] /= norm;
        }
    }
    for (double& l : logs) l /= rounds;
    return logs;
}

TEST(RosslerFlows, LeadingExponentsAreThePublishedOnes) {
    const auto rossler_run = [](FlowState<3>& p, double h, int discard, int points) {
        rossler_orbit(p, {}, h, discard, points);
    };
    const auto hyper_chaos_run = [](FlowState<4>& p, double h, int discard, int points) {
        hyper_chaos_orbit(p, {}, h, discard, points);
    };
    // Rossler about 0.071; the hyper-chaos flow's two positive ones about 0.11 and 0.02.
    EXPECT_NEAR(leading_exponents<3>({0.314, 0.314, 0.314}, rossler_run, 0.01, 2000, 1)[0], 0.071, 0.01);
    const std::vector<double> hyper = leading_exponents<4>({-10, -6, 0, 10}, hyper_chaos_run, 0.01, 2000, 2);
    EXPECT_NEAR(hyper[0], 0.11, 0.02);
    EXPECT_NEAR(hyper[1], 0.02, 0.01);
}

// Bounded: within a box a few times the attractor's extent (its z spikes reach
// about 300) for 2000 units of time. Aperiodic: besides the positive exponents
// above, two starts 1e-9 apart end on unrelated points of the attractor.
TEST(RosslerFlows, HyperChaosStaysBoundedAndForgetsItsStart) {
    FlowState<4> p{-10, -6, 0, 10};
    const FlowOrbit<4> orbit = hyper_chaos_orbit(p, {}, 0.01, 10000, 200000);
    for (const std::vector<double>& column : orbit) {
        ASSERT_TRUE(common::values_fit_data_file(column));
        EXPECT_LT(*std::max_element(column.begin(), column.end()), 1000.0);
        EXPECT_GT(*std::min_element(column.begin(), column.end()), -1000.0);
    }
    FlowState<4> a{-10, -6, 0, 10}, b{-10 + 1e-9, -6, 0, 10};
    hyper_chaos_orbit(a, {}, 0.01, 100000, 1);
    hyper_chaos_orbit(b, {}, 0.01, 100000, 1);
    EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[3] - b[3]), 1.0);
}

}  // namespace
}  // namespace generate
