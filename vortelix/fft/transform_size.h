// Transform sizes for a series of n points.
#pragma once

#include <cstdint>

namespace fft {

// The largest transform the views use: 2^23 values (64 MB of doubles), so that the
// spectrum takes every point of a series of up to 2^23 points and the
// autocorrelation, which pads with as many zeros, up to 2^22.
inline constexpr std::int32_t largest_transform_size = 8388608;

// The smallest power of two not below n (1 for n <= 1), at most `largest` (a power
// of two: the views' largest_transform_size unless the caller takes larger ones).
inline std::int32_t power_of_two_not_below(std::int32_t n, std::int32_t largest = largest_transform_size) {
    std::int32_t size = 1;
    while (size < n && size < largest) size *= 2;
    return size;
}

}  // namespace fft
