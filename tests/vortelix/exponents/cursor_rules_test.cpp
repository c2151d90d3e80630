/*
 * Checks the cursor rules of an analysis view against worked positions: where the two cursors
 * start on a grid of w positions, the step for that w, and where movement stops. Both tests begin
 * from place_initial_cursors; the second then moves one cursor at a time, as selected_cursor
 * directs.
 */
#include "vortelix/exponents/analysis_view_state.h"

#include <gtest/gtest.h>

namespace exponents {
namespace {

TEST(CursorRules, StartingCursorsAndStepPerKind) {
    // Divergence starts at w / 4 and w / 2, correlation at w / 2 and 3w / 4, rounded down, unless
    // that leaves the cursors closer than two positions: for w = 5, 1 and 2 become 1 and 3.
    const struct {
        const char* what;
        AnalysisKind kind;
        int w, left, right, step;
    } cases[] = {
        {"exponent view, 301 positions", AnalysisKind::divergence, 301, 75, 150, 3},
        {"dimension view, 251 positions", AnalysisKind::correlation, 251, 125, 188, 3},
        {"dimension view below 50 positions still moves", AnalysisKind::correlation, 40, 20, 30, 1},
        {"exponent view, 5 positions", AnalysisKind::divergence, 5, 1, 3, 1},
        {"exponent view, 3 positions", AnalysisKind::divergence, 3, 0, 2, 1},
        {"dimension view, 3 positions", AnalysisKind::correlation, 3, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisView view;
        place_initial_cursors(view, c.kind, c.w);
        EXPECT_EQ(view.left_cursor, c.left);
        EXPECT_EQ(view.right_cursor, c.right);
        EXPECT_EQ(cursor_step_for(c.w), c.step);
    }
}

TEST(CursorRules, MovesKeepThreePointsAndStayOnTheGrid) {
    const int w = 301;
    AnalysisView view;
    place_initial_cursors(view, AnalysisKind::divergence, w);
    // A step of 7 divides none of the distances to the stops (75, 73 and 150), so the last move
    // towards each has to be cut short.
    view.cursor_step = 7;

    for (int i = 0; i < 100; ++i) move_selected_cursor_left(view);
    EXPECT_EQ(view.left_cursor, 0);  // stops at 0

    for (int i = 0; i < 100; ++i) move_selected_cursor_right(view, w);
    EXPECT_EQ(view.left_cursor, view.right_cursor - 2);  // no closer than two positions

    view.selected_cursor = CursorSide::right;
    for (int i = 0; i < 100; ++i) move_selected_cursor_left(view);
    EXPECT_EQ(view.right_cursor, view.left_cursor + 2);

    for (int i = 0; i < 100; ++i) move_selected_cursor_right(view, w);
    EXPECT_EQ(view.right_cursor, w - 1);
}

}  // namespace
}  // namespace exponents
