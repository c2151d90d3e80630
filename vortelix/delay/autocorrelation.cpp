/*
 * Computes a series' autocorrelation by Fourier transform and works out which delays to examine.
 * The series is centred, padded, transformed forward, turned into power in place and transformed
 * back. The lag of the first minimum can then set the longest delay, and the sampling rate the
 * number of delays.
 */
#include "vortelix/delay/autocorrelation.h"

#include <algorithm>

#include "vortelix/fft/centred_input.h"
#include "vortelix/fft/transform_size.h"

namespace delay {

std::int32_t autocorrelation_transform_size(std::int32_t n) {
    return std::min(2 * fft::power_of_two_not_below(n), fft::largest_transform_size);
}

std::vector<double> autocorrelation_power(std::span<const double> series, std::int32_t size,
                                          const fft::ProgressReport& report) {
    // The padding fills at least half the array, which keeps the correlation from wrapping round;
    // a series longer than size / 2 gives an empty result.
    if (size < 2 || series.empty() || series.size() > static_cast<std::size_t>(size / 2)) return {};
    std::vector<double> array = fft::centred_and_padded(series, size);

    fft::fft_real(array, size, fft::forward, report);
    for (std::int32_t k = 0; k < size / 2; ++k) {
        array[2 * k] = (array[2 * k] * array[2 * k] + array[2 * k + 1] * array[2 * k + 1]) / (size * 0.5);
        array[2 * k + 1] = 0;
    }
    return array;
}

void autocorrelation_from_power(std::vector<double>& power, const fft::ProgressReport& report) {
    fft::fft_real(power, static_cast<std::int32_t>(power.size()), fft::inverse, report);
}

std::vector<double> autocorrelation(std::span<const double> series, std::int32_t size) {
    std::vector<double> a = autocorrelation_power(series, size);
    autocorrelation_from_power(a);
    return a;
}

std::int32_t first_minimum_lag(std::span<const double> a) {
    const auto size = static_cast<std::int32_t>(a.size());
    std::int32_t i = 1;
    double d = 0;
    // Each step reads a_(i+1); the search ends where that would leave the array.
    auto step = [&] {
        ++i;
        if (i + 1 >= size) return false;
        d = a[i + 1] - a[i - 1];
        return true;
    };
    // The first loop passes any initial rise, the second follows the descent until the difference
    // across i is no longer negative: 5, 4, 3, 2, 1, 2, 3 gives lag 4.
    while (d >= 0) {
        if (!step()) return std::min(i, std::max(size - 1, 0));
    }
    ++i;
    while (d < 0) {
        if (!step()) return std::min(i, std::max(size - 1, 0));
    }
    return i;
}

double maximum_delay_range(std::int32_t first_minimum, std::int32_t size, double interval) {
    double range = first_minimum * interval * 2.0;
    // A quarter of the transform's length caps the range: a first minimum of 600, size 2048 and
    // interval 0.01 give 12 seconds, cut to 5.12.
    const double quarter = size * interval / 4.0;
    if (!(quarter > range)) range = quarter;
    return range;
}

std::int32_t delay_count(double rate, double maximum_range) {
    return static_cast<std::int32_t>(rate * maximum_range);
}

Extremes extremes_of(std::span<const double> values, std::int32_t count) {
    Extremes e;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // one.
    const std::size_t end = std::min(values.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t k = 0; k < end; ++k) {
        e.minimum = std::min(e.minimum, values[k]);
        e.maximum = std::max(e.maximum, values[k]);
    }
    return e;
}

}  // namespace delay
