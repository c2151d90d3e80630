/*
 * Turns a series into one array of magnitudes followed by powers and reduces each half to a mean
 * and a median bin. compute_spectrum transforms the padded series in result.values,
 * split_magnitude_power rewrites that array in place, and the maxima and bin measures are then
 * read from it through spans.
 */
#include "vortelix/spectrum/spectrum.h"

#include <cmath>

#include "vortelix/fft/centred_input.h"

namespace spectrum {
namespace {

double block_total(std::span<const double> block) {
    double total = 0;
    for (double v : block) total += v;
    return total;
}

// Packed transform values to magnitudes (first half) and powers (second half).
// Magnitude k reads elements 2k and 2k + 1, never below k, so ascending k never
// overwrites a pair still to be read.
void split_magnitude_power(std::vector<double>& values) {
    const std::size_t half = values.size() / 2;
    for (std::size_t k = 0; k < half; ++k) {
        values[k] = std::sqrt(values[2 * k] * values[2 * k] + values[2 * k + 1] * values[2 * k + 1]);
    }
    // A separate pass, because the upper half still holds pairs the first loop needs: with 8
    // values, element 4 belongs to pair 2.
    for (std::size_t k = 0; k < half; ++k) values[half + k] = values[k] * values[k] / 2;
}

}  // namespace

std::optional<std::int32_t> mean_bin(std::span<const double> block) {
    double weighted = 0;
    for (std::size_t k = 0; k < block.size(); ++k) weighted += static_cast<double>(k) * block[k];
    const double total = block_total(block);
    // Written as a negation so that a NaN total is refused along with zero.
    if (!(total > 0)) return std::nullopt;
    // Adding 0.5 rounds to the nearest bin: {0, 1, 3} gives 7 / 4 + 0.5 = 2.25, so bin 2.
    return static_cast<std::int32_t>(weighted / total + 0.5);
}

std::optional<std::int32_t> median_bin(std::span<const double> block) {
    const double total = block_total(block);
    if (!(total > 0)) return std::nullopt;
    const double half = total / 2;
    double running = 0;
    std::int32_t last_added = 0;
    // For {1, 1, 2, 4} half the total is 4; the running sum goes 1, 2, 4 and stops with bin 2.
    for (std::size_t k = 0; k < block.size() && running < half; ++k) {
        running += block[k];
        last_added = static_cast<std::int32_t>(k);
    }
    return last_added;
}

Spectrum compute_spectrum(std::span<const double> series, std::int32_t size,
                          const fft::ProgressReport& report) {
    Spectrum result;
    // Refused input gives an empty spectrum with no bin measures; that the size is a power of two
    // is left to the caller.
    if (series.empty() || size < 2 || static_cast<std::size_t>(size) < series.size()) return result;
    result.values = fft::centred_and_padded(series, size);
    fft::fft_real(result.values, size, fft::forward, report);
    split_magnitude_power(result.values);

    const auto magnitudes = result.magnitudes();
    const auto powers = result.powers();
    for (std::size_t k = 1; k < magnitudes.size(); ++k) {
        if (magnitudes[k] > result.maximum_magnitude) result.maximum_magnitude = magnitudes[k];
        if (powers[k] > result.maximum_power) result.maximum_power = powers[k];
    }
    result.power_measures = {mean_bin(powers), median_bin(powers)};
    result.magnitude_measures = {mean_bin(magnitudes), median_bin(magnitudes)};
    return result;
}

}  // namespace spectrum
