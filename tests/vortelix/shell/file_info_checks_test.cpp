// The range tests of the Set File Info items on converted values.
#include "vortelix/shell/file_info_checks.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Both ends of the range are accepted, and one text serves for values too low and too high. The
// test must come before any narrowing: 70000 cut to 16 bits is 4464, which would pass as a valid
// dimension.
TEST(IntegerEntry, WholeConvertedValueMustLieInTheRange) {
    constexpr const char* refused = "Embedding dimension must be greater than 1.";
    const shell::IntegerRange range{2, 32767, refused};
    struct Case {
        long typed;
        bool accepted;
    };
    const Case cases[] = {{2, true},      {32767, true},     {12, true},       {1, false},  {0, false},
                          {-5, false},    {32768, false},    {70000, false},   {LONG_MAX, false},
                          {LONG_MIN, false}};
    for (const Case& c : cases) {
        const common::Result<std::int32_t> entry = shell::check_integer_entry(c.typed, range);
        // Stops at the first wrong verdict, before a value is read from a refused entry.
        ASSERT_EQ(entry.ok(), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(*entry, c.typed);
        } else {
            EXPECT_EQ(entry.message(), refused) << c.typed;
        }
    }
}

// The sign is tested before the size, so minus infinity gets the first text, and so does a NaN,
// which is not greater than 0. The interval 1 / rate must be finite too: 1e-300 gives 1e300 and
// passes, while 1e-320 would give 1e320, beyond a double, and is out of range.
TEST(SamplingRateEntry, PositiveFiniteRatesWithAFiniteInterval) {
    const char* not_positive = "Sampling rate must be greater than 0.";
    const char* out_of_range = "Sampling rate is out of range.";
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double rate;
        const char* failure;  // null: accepted
    };
    const Case cases[] = {
        {100.0, nullptr},       {0.5, nullptr},        {1e-300, nullptr},       {0.0, not_positive},
        {-3.0, not_positive},   {std::nan(""), not_positive},                   {-infinity, not_positive},
        {infinity, out_of_range}, {1e-320, out_of_range},
    };
    for (const Case& c : cases) {
        const common::Result<double> rate = shell::check_sampling_rate(c.rate);
        if (c.failure) {
            ASSERT_FALSE(rate) << c.rate;
            EXPECT_EQ(rate.message(), c.failure) << c.rate;
        } else {
            ASSERT_TRUE(rate) << c.rate;
            // An accepted rate comes back unchanged, so exact equality is right.
            EXPECT_EQ(*rate, c.rate);
        }
    }
}

}  // namespace
