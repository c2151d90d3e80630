// The input array of a transform of a series: the series less its mean, followed
// by zeros up to the transform size (the zeros are not centred).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fft {

// `size` must be at least the series' length; the series must not be empty.
std::vector<double> centred_and_padded(std::span<const double> series, std::int32_t size);

}  // namespace fft
