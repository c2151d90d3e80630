/*
 * Converts bin positions into frequencies by scaling with rate / size, leaving a measure unset
 * when its bin is, and derives a whole-number mean period from the mean frequency.
 */
#include "vortelix/spectrum/frequency_measures.h"

#include <algorithm>

namespace spectrum {

FrequencyMeasures frequency_measures(const BinMeasures& bins, double rate, std::int32_t size) {
    FrequencyMeasures measures;
    measures.resolution = rate / size;
    if (bins.mean_bin) measures.mean_frequency = measures.resolution * *bins.mean_bin;
    if (bins.median_bin) measures.median_frequency = measures.resolution * *bins.median_bin;
    if (measures.mean_frequency && *measures.mean_frequency > 0) {
        // Adding 0.5 before the cast rounds to nearest: 1000 / 400 = 2.5 becomes 3. The cap keeps
        // a tiny frequency from overflowing the 32-bit result.
        const double period = std::min(rate / *measures.mean_frequency + 0.5, 2147483647.0);
        measures.mean_period = static_cast<std::int32_t>(period);
    }
    return measures;
}

}  // namespace spectrum
