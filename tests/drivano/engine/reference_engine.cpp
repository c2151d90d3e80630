#include "reference_engine.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace reference {

namespace {

// The delay vector of index `a`, shifted `t` samples forward.
std::vector<double> delay_vector(const std::vector<double>& x, const Parameters& p, int a, int t) {
    std::vector<double> vector;
    for (int k = 0; k < p.m; ++k) vector.push_back(x.at(a + t + k * p.J));
    return vector;
}

double squared_distance(const std::vector<double>& x, const Parameters& p, int a, int b, int t) {
    const std::vector<double> u = delay_vector(x, p, a, t);
    const std::vector<double> v = delay_vector(x, p, b, t);
    double sum = 0.0;
    for (int k = 0; k < p.m; ++k) sum += (u[k] - v[k]) * (u[k] - v[k]);
    return sum + 1e-14;
}

// Every eligible candidate of reference point i in the order it is visited:
// below i (gap more than mp) and from i + mp upwards, never i itself, sorted by
// (pass, lower half first, index), where the pass of a lower candidate is s mod 4
// and of an upper one (s - i - mp) mod 4.
std::vector<int> candidates_in_visiting_order(int i, int mp, int nref) {
    std::vector<std::tuple<int, int, int>> keyed;
    for (int s = 0; s < nref; ++s) {
        if (s <= i - mp - 1) keyed.emplace_back(s % 4, 0, s);
        if (s >= i + mp && s != i) keyed.emplace_back((s - i - mp) % 4, 1, s);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> order;
    for (const auto& [pass, half, s] : keyed) order.push_back(s);
    return order;
}

}  // namespace

int bin_of(double squared_distance) {
    const double position = std::log(squared_distance) * 12.5 + 300.0;
    if (std::isnan(position) || position < 0.0) return 0;
    if (position >= 599.0) return 599;
    return static_cast<int>(std::trunc(position));
}

Result run(const std::vector<double>& x, const Parameters& p) {
    const int nref = p.N - (p.m - 1) * p.J;
    Result r;
    r.correlation_counts.assign(600, 0.0);
    r.divergence_sums.assign(p.divergeT + 1, 0.0);
    r.divergence_counts.assign(p.divergeT + 1, 0);
    r.neighbour_flags.assign(nref, 0);

    for (int i = 0; i < nref; ++i) {
        ++r.iterations;
        // The iteration that starts with half the points processed is the last.
        const bool last_iteration = 2 * r.processed_count >= nref;
        if (r.neighbour_flags[i] == 0) {
            double best = 1e11;
            int neighbour = -1;
            for (const int s : candidates_in_visiting_order(i, p.mp, nref)) {
                const double d2 = squared_distance(x, p, i, s, 0);
                r.correlation_counts[bin_of(d2)] += 1.0;
                if (d2 < best) {
                    best = d2;
                    neighbour = s;
                }
            }
            if (neighbour >= 0) {
                r.neighbour_flags[neighbour] = 1;
                for (int t = 0; t <= p.divergeT; ++t) {
                    const int limit = p.N - p.m * p.J - t - 1;
                    if (i < limit && neighbour < limit) {
                        r.divergence_counts[t] += 1;
                        r.divergence_sums[t] += 0.5 * std::log(squared_distance(x, p, i, neighbour, t));
                    }
                }
            }
            ++r.processed_count;
        }
        if (last_iteration) break;
    }
    return r;
}

bool finish(Result& r) {
    std::vector<double> cumulative(600, 0.0);
    double running = 0.0;
    for (int b = 0; b < 600; ++b) {
        running += r.correlation_counts[b];
        cumulative[b] = running;
    }
    if (running == 0.0) return false;
    const double reciprocal = 1.0 / running;
    for (int b = 0; b < 600; ++b) {
        const double fraction = cumulative[b] * reciprocal;
        r.correlation_counts[b] = (fraction >= 4.5e-05 && fraction <= 0.99005) ? std::log(fraction) : 0.0;
    }
    for (int t = 0; t <= static_cast<int>(r.divergence_sums.size()) - 1; ++t) {
        if (r.divergence_counts[t] > 0) r.divergence_sums[t] /= r.divergence_counts[t];
    }
    return true;
}

}  // namespace reference
