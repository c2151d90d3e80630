/*
 * Averages how far a series moves over a delay and walks the delays upward until that growth
 * slows. Every curve entry comes from average_displacement alone, so the walk can stop early and
 * go on later from curve.computed. displacement_to_slope_criterion runs first; then the caller
 * takes complete_displacement or hold_displacement_tail, after which displacement_maximum finds a
 * settled value in each slot.
 */
#include "vortelix/delay/average_displacement.h"

#include <algorithm>
#include <cmath>

namespace delay {
namespace {

// Divides by delays, so callers need at least one. With 12 delays, delay 5 reports 500 / 12 = 41.
void report_delay(const fft::ProgressReport& report, std::int32_t delay, std::int32_t delays) {
    if (report) report(static_cast<double>(100 * delay / delays));
}

}  // namespace

std::int64_t reference_points(std::int64_t points, int dimension, std::int32_t delay) {
    // One start fewer than would fit: N = 10, m = 3 and tau = 2 give 5, and the last read is x[4 +
    // 4] = x[8].
    return points - static_cast<std::int64_t>(dimension - 1) * delay - 1;
}

double average_displacement(std::span<const double> x, int dimension, std::int32_t delay) {
    const std::int64_t count = reference_points(static_cast<std::int64_t>(x.size()), dimension, delay);
    if (dimension < 2 || delay < 0 || count <= 0) return 0.0;
    // The last coordinate read is x[count - 1 + (m - 1) tau] = x[N - 2].
    double sum = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double start = x[i];
        double squares = 0;
        for (int j = 1; j < dimension; ++j) {
            const double step = x[i + static_cast<std::int64_t>(j) * delay] - start;
            squares += step * step;
        }
        sum += std::sqrt(squares);
    }
    return sum / static_cast<double>(count);
}

DisplacementCurve displacement_to_slope_criterion(std::span<const double> x, int dimension,
                                                  std::int32_t delays,
                                                  const fft::ProgressReport& report) {
    DisplacementCurve curve;
    curve.values.assign(std::max(delays, 0), 0.0);
    auto store = [&](std::int32_t tau) {
        curve.values[tau] = average_displacement(x, dimension, tau);
        // Slots fill in order without gaps, so computed is also the next delay to do.
        curve.computed = tau + 1;
        report_delay(report, tau, delays);
    };
    for (std::int32_t tau = 0; tau < 4 && tau < delays; ++tau) store(tau);
    if (delays < 4) return curve;

    const double initial_slope = curve.values[3] - curve.values[1];
    double slope = initial_slope;
    std::int32_t j = 2;
    // Each pass keeps j + 1 = tau, so the slope reads no slot that is still unfilled. With an
    // initial slope of 2.0 the loop goes on while the slope is above 0.8.
    for (std::int32_t tau = 4; slope > 0.4 * initial_slope && tau < delays; ++tau) {
        store(tau);
        ++j;
        slope = curve.values[j + 1] - curve.values[j - 1];
    }
    curve.criterion_delay = j;
    return curve;
}

void complete_displacement(DisplacementCurve& curve, std::span<const double> x, int dimension,
                           const fft::ProgressReport& report) {
    const std::int32_t delays = curve.delays();
    if (curve.computed > 0) report_delay(report, curve.computed, delays);
    for (std::int32_t tau = curve.computed; tau < delays; ++tau) {
        curve.values[tau] = average_displacement(x, dimension, tau);
        curve.computed = tau + 1;
        report_delay(report, tau, delays);
    }
}

void hold_displacement_tail(DisplacementCurve& curve) {
    if (curve.computed == 0) return;
    const double last = curve.values[curve.computed - 1];
    // computed is left as it is, so complete() can still tell a held tail from calculated values.
    std::fill(curve.values.begin() + curve.computed, curve.values.end(), last);
}

double displacement_maximum(const DisplacementCurve& curve) {
    double largest = -9.0e9;
    for (double v : curve.values) largest = std::max(largest, v);
    return largest;
}

std::optional<double> slope_percentage(const DisplacementCurve& curve, std::int32_t delay) {
    if (delay < 3) return 100.0;
    if (curve.computed < 4 || delay + 1 >= curve.delays()) return std::nullopt;
    const double initial = curve.values[3] - curve.values[1];
    if (initial == 0) return std::nullopt;
    return 100.0 * (curve.values[delay + 1] - curve.values[delay - 1]) / initial;
}

}  // namespace delay
