// The range that the plotting views widen and narrow by whole steps.
#include <gtest/gtest.h>

#include "vortelix/shell/range_steps.h"

namespace {

TEST(RangeSteps, StepsOfATenthOfNyquistAt100Hz) {
    // A full range of 50 in 10 steps moves by 5, so five presses lead from 25 to 50, and a sixth
    // changes nothing.
    const shell::RangeSteps band{50.0, 10};
    double f = 0.5 * 50.0;
    for (int press = 0; press < 5; ++press) {
        EXPECT_FALSE(band.at_widest(f));
        f = band.moved(f, +1);
    }
    EXPECT_EQ(f, 50.0);
    EXPECT_TRUE(band.at_widest(f));
    EXPECT_EQ(band.moved(f, +1), 50.0);

    // Four presses lead from 25 to 5. The narrowest range is one step, not zero.
    f = 25.0;
    for (int press = 0; press < 4; ++press) f = band.moved(f, -1);
    EXPECT_EQ(f, 5.0);
    EXPECT_TRUE(band.at_narrowest(f));
    EXPECT_EQ(band.moved(f, -1), 5.0);
}

TEST(RangeSteps, InexactStepsStillMeetBothEndsExactly) {
    // Steps such as 0.7 / 10 have no exact binary form, so plain repeated addition could miss the
    // ends.
    for (double full : {0.7, 2.5, 1.0 / 3.0, 12345.678}) {
        for (int steps : {10, 20}) {
            const shell::RangeSteps range{full, steps};
            double value = full;
            // With 10 steps, nine presses separate the two ends.
            for (int press = 1; press < steps; ++press) value = range.moved(value, -1);
            EXPECT_TRUE(range.at_narrowest(value)) << full << " / " << steps;
            for (int press = 1; press < steps; ++press) {
                EXPECT_FALSE(range.at_widest(value)) << full << " / " << steps << " press " << press;
                value = range.moved(value, +1);
            }
            EXPECT_TRUE(range.at_widest(value)) << full << " / " << steps;
        }
    }
}

}  // namespace
