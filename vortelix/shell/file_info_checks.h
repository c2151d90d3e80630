// The range tests of the Set File Info items, on the value the prompt converted.
// Pure: the items show a failure's message under "INPUT OUT OF RANGE" and change
// nothing.
#pragma once

#include <cstdint>

#include "common/result.h"

namespace shell {

// The accepted values of an integer item and the line shown for any other.
struct IntegerRange {
    long low;
    long high;
    const char* failure;  // e.g. "Embedding dimension must be greater than 1."
};

// The whole converted value, accepted when it lies in [low, high]: a typed 70000
// is out of range for a 16-bit count rather than wrapped into one. The ranges of
// the items lie within 32 bits.
common::Result<std::int32_t> check_integer_entry(long value, const IntegerRange& range);

// The characters an entry of a count up to `largest` may take: 5, as for every
// 16-bit count, or the digits of a larger count.
int count_entry_length(std::int32_t largest);

// A sampling rate: fails with "Sampling rate must be greater than 0." for 0,
// negative rates and NaN, and with "Sampling rate is out of range." for a rate or
// an interval 1 / rate that is not finite (usable_sampling_rate).
common::Result<double> check_sampling_rate(double rate);

}  // namespace shell
