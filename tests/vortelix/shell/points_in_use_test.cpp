// The points in use that every view and operation reads: never more than the
// series holds, none for a count below 1.
#include <gtest/gtest.h>

#include "vortelix/shell/workbench_state.h"

namespace {

TEST(PointsInUse, TheFirstPointsOfTheSeriesAndNeverBeyondIt) {
    shell::WorkbenchState state;
    state.series = {1.0, 2.0, 3.0, 4.0};
    const struct {
        std::int32_t points;
        std::size_t expected;
    } cases[] = {{3, 3}, {4, 4}, {5, 4}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        state.file_info.points = c.points;
        const std::span<const double> used = shell::points_in_use(state);
        EXPECT_EQ(used.size(), c.expected) << c.points;
        if (!used.empty()) {
            EXPECT_EQ(used.data(), state.series.data()) << c.points;
        }
    }
}

}  // namespace
