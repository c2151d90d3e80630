// The time texts and messages shared by the status screen and the plain lines.
#include <cmath>

#include <gtest/gtest.h>

#include "drivano/engine/divergence_state.h"
#include "drivano/status/status_text.h"

namespace {

// Fractions are cut off, not rounded: 59.999 s still reads 00:00:59. Hours take more digits past
// 99 instead of wrapping, so 4000000 s gives 1111 whole hours (3999600 s) and the remaining 400 s
// read 06:40.
TEST(StatusTimes, SecondsSplitTowardZeroIntoHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "00:00:00"},      {0.99, "00:00:00"},       {59.999, "00:00:59"},   {60.0, "00:01:00"},
        {3599.9, "00:59:59"},   {3600.0, "01:00:00"},     {86399.0, "23:59:59"},  {359999.5, "99:59:59"},
        {360000.0, "100:00:00"}, {4000000.0, "1111:06:40"},
    };
    for (const auto& c : cases) EXPECT_EQ(drivano::clock_time_text(c.seconds), c.text) << c.seconds << " s";
}

// The ceiling is 32768 hours less one second: 32768 * 3600 = 117964800, so 117964799 is the last
// value shown as itself and larger ones repeat its text. NaN, which no comparison with a limit
// would catch, has to come out as zero.
TEST(StatusTimes, TimesStopAtTheLongestTheTextsShow) {
    EXPECT_EQ(drivano::clock_time_text(117964799.0), "32767:59:59");
    EXPECT_EQ(drivano::clock_time_text(117964800.0), "32767:59:59");
    EXPECT_EQ(drivano::clock_time_text(1e300), "32767:59:59");
    EXPECT_EQ(drivano::clock_time_text(std::nan("")), "00:00:00");
    // A run resumed from the most ticks a continuation file keeps, a little later.
    const std::int64_t resumed_and_finished = drivano::longest_elapsed_ticks + 182;
    EXPECT_EQ(drivano::clock_time_text(drivano::ticks_to_seconds(resumed_and_finished)), "32767:59:59");
    EXPECT_EQ(drivano::clock_time_text(drivano::ticks_to_seconds(drivano::longest_elapsed_ticks)), "32767:59:59");
}

// 182 ticks make 10 s and 65520 / 18.2 = 3600 s. The second check would show 00:59:59 if the
// division fell just below the whole hour.
TEST(StatusTimes, TicksAreEighteenPointTwoPerSecond) {
    EXPECT_DOUBLE_EQ(drivano::ticks_to_seconds(182), 10.0);
    EXPECT_EQ(drivano::clock_time_text(drivano::ticks_to_seconds(65520)), "01:00:00");
}

// The step to the next percent comes at .7: 0.69 + 0.3 = 0.99 is cut to 0, while 0.7 + 0.3 reaches
// 1. At the top, 100.0 + 0.3 is cut back to 100.
TEST(StatusTimes, ShownPercentageIsTruncOfXPlusPointThree) {
    const struct {
        double x;
        int shown;
    } cases[] = {{0.0, 0}, {0.69, 0}, {0.7, 1}, {49.7, 50}, {99.69, 99}, {99.7, 100}, {100.0, 100}};
    for (const auto& c : cases) EXPECT_EQ(drivano::shown_percentage(c.x), c.shown) << c.x;
}

TEST(StatusMessages, EmbeddingDimensionWithTwoDigitsInTheResultNames) {
    drivano::StatusContext context;
    context.run.data_root = "HENON";
    // The second pair takes its type from the first, which names std::pair. Dimension 3 must be
    // padded to 03, and 12 must stay as it is.
    for (auto [m, text] : {std::pair{3, "\xAF Saving Results (HENON.L03, HENON.C03)..."},
                           {12, "\xAF Saving Results (HENON.L12, HENON.C12)..."}}) {
        context.run.m = m;
        EXPECT_EQ(drivano::status_message(drivano::StatusEvent::saving_results, context, 0), text);
    }
}

TEST(StatusMessages, FrameAndParametersAreNoMessages) {
    drivano::StatusContext context;
    // These events yield an empty result, which tests as false, so a caller has to check before
    // using the text. The last argument is a tick count: 182 ticks become the 10 s below.
    EXPECT_FALSE(drivano::status_message(drivano::StatusEvent::frame, context, 0));
    EXPECT_FALSE(drivano::status_message(drivano::StatusEvent::parameters, context, 0));
    EXPECT_EQ(drivano::status_message(drivano::StatusEvent::computation_time, context, 182),
              "\xAF Computation Time: 00:00:10");
}

}  // namespace
