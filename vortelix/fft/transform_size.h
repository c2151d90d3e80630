// Transform sizes for a series of n points.
#pragma once

#include <cstdint>

namespace fft {

// The largest array the transforms are used on: 32768 doubles.
inline constexpr std::int32_t largest_transform_size = 32768;

// The smallest power of two not below n (1 for n <= 1), at most 32768.
inline std::int32_t power_of_two_not_below(std::int32_t n) {
    std::int32_t size = 1;
    while (size < n && size < largest_transform_size) size *= 2;
    return size;
}

}  // namespace fft
