// The spectrum panel's four measures from the bin measures of the block shown.
//
//   resolution       df = rate / S
//   mean frequency   df * mean bin
//   median frequency df * median bin
//   mean period      trunc(rate / mean frequency + 0.5) sampling intervals
//
// A spectrum that is zero everywhere has no mean or median bin, and one whose
// weight lies in entry 0 has a mean frequency of 0 Hz: neither has a finite mean
// period, which is then absent rather than a division by zero.
#pragma once

#include <cstdint>
#include <optional>

#include "vortelix/spectrum/spectrum.h"

namespace spectrum {

struct FrequencyMeasures {
    double resolution = 0;
    std::optional<double> mean_frequency;
    std::optional<double> median_frequency;
    // At most 2^31 - 1, the largest count the file info holds.
    std::optional<std::int32_t> mean_period;
};

FrequencyMeasures frequency_measures(const BinMeasures& bins, double rate, std::int32_t size);

}  // namespace spectrum
