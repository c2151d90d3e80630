/*
 * Turns a converted entry into either a value to store or a failure carrying the line to show, so
 * a caller can test first and change its record afterwards.
 */
#include "vortelix/shell/file_info_checks.h"

#include <algorithm>

#include "vortelix/shell/file_info.h"

namespace shell {

common::Result<std::int32_t> check_integer_entry(long value, const IntegerRange& range) {
    if (value < range.low || value > range.high) return common::Failure{range.failure};
    return static_cast<std::int32_t>(value);
}

int count_entry_length(std::int32_t largest) {
    int digits = 1;
    // 1234567 is divided six times and gives 7; 500 gives 3, which the minimum raises to 5.
    for (std::int32_t rest = largest; rest >= 10; rest /= 10) ++digits;
    return std::max(digits, 5);
}

common::Result<double> check_sampling_rate(double rate) {
    // Negated so that NaN, which compares false with everything, is refused here.
    if (!(rate > 0.0)) return common::Failure{"Sampling rate must be greater than 0."};
    if (!usable_sampling_rate(rate)) return common::Failure{"Sampling rate is out of range."};
    return rate;
}

}  // namespace shell
