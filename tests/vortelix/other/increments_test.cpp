// Increments at a delay over every point of the file, and when they are refused.
#include "vortelix/other/increments.h"

#include <gtest/gtest.h>

#include <vector>

namespace other {
namespace {

TEST(Increments, EarlierValueMinusLaterOne) {
    struct Case {
        std::vector<double> series;
        int delay;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{1, 2, 4, 7}, 1, {-1, -2, -3}},
        {{1, 2, 4, 7, 11}, 2, {-3, -5, -7}},
        {{1, 2, 4, 7, 11}, 3, {-6, -9}},
        {{5, -1, 0}, 1, {6, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form_increments(c.series, c.delay), c.expected) << "delay " << c.delay;
    }
}

TEST(Increments, EveryPointOfTheFileIsTransformed) {
    // 50 values; the increments run to the end whatever part of them is in use.
    std::vector<double> series(50);
    for (int i = 0; i < 50; ++i) series[i] = 0.25 * i * i;
    const std::vector<double> increments = form_increments(series, 5);
    ASSERT_EQ(increments.size(), 45u);
    // (i^2 - (i + 5)^2) / 4 = -(10 i + 25) / 4
    for (int i = 0; i < 45; ++i) EXPECT_DOUBLE_EQ(increments[i], -(10.0 * i + 25.0) / 4.0) << "row " << i;
    EXPECT_EQ(series[0], 0.0) << "the series itself is left as it was";
}

TEST(Increments, RefusedAtDelay0AndWhenFewerThanTwoRowsWouldRemain) {
    struct Case {
        int points_in_file, delay;
        bool possible;
    };
    const Case cases[] = {{4, 1, true}, {4, 2, true}, {4, 3, false}, {4, 4, false},
                          {4, 100, false}, {1000, 998, true}, {1000, 999, false}, {10, -1, false},
                          {10, 0, false}};  // the portrait may leave a delay of 0: only zeros
    for (const Case& c : cases) {
        EXPECT_EQ(increments_possible(c.points_in_file, c.delay), c.possible)
            << c.points_in_file << " points, delay " << c.delay;
        const std::vector<double> series(static_cast<std::size_t>(c.points_in_file), 1.0);
        EXPECT_EQ(form_increments(series, c.delay).empty(), !c.possible);
    }
}

}  // namespace
}  // namespace other
