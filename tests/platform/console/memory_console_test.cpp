// The in-memory text console: windows, cursor, colours, clearing and cells.
#include <vector>

#include <gtest/gtest.h>

#include "platform/console/memory_console.h"

namespace {

using platform::make_attribute;
using platform::MemoryConsole;
using platform::ScreenCell;

// Window positions count from 1, so go_to(2, 3) in a window starting at (10, 5) is screen column
// 10 + 2 - 1 = 11, row 5 + 3 - 1 = 7. Four of the seven letters fit before the right edge at
// column 14; the others are dropped.
TEST(MemoryConsole, WritesAtTheCursorRelativeToTheWindowAndCutsAtItsRightEdge) {
    MemoryConsole console;
    console.set_window(10, 5, 14, 7);
    console.go_to(2, 3);
    console.write("abcdefg");
    EXPECT_EQ(console.text(7, 10, 15), " abcd ");  // columns 11 to 14 only
    EXPECT_EQ(console.read_cell(15, 7).character, ' ');
    EXPECT_EQ(console.read_cell(10, 8).character, ' ');  // no wrap onto the next row
}

// The window is 5 columns by 3 rows, so column 6 and row 4 are the first ones outside. A refused
// go_to leaves the cursor where it was: (3, 2), which is (12, 6) on the screen.
TEST(MemoryConsole, IgnoresPositionsOutsideTheWindowAndInvalidWindows) {
    MemoryConsole console;
    console.set_window(10, 5, 14, 7);
    console.go_to(3, 2);
    console.go_to(6, 1);  // beyond the window's width: ignored
    console.go_to(1, 4);  // beyond its height: ignored
    console.write("x");
    EXPECT_EQ(console.read_cell(12, 6).character, 'x');

    console.set_window(0, 1, 80, 25);   // off the screen
    console.set_window(5, 5, 4, 6);     // right of left
    console.set_window(1, 1, 81, 25);
    console.go_to(1, 1);
    console.write("y");
    EXPECT_EQ(console.read_cell(10, 5).character, 'y');  // still the old window
}

TEST(MemoryConsole, ColoursKeepAllForegroundsAndTheLowBitsOfTheBackground) {
    struct Case {
        int foreground, background, shown_foreground, shown_background;
    };
    // The background keeps its low three bits, so 9 becomes 1, 15 becomes 7 and 8 becomes 0, while
    // the foreground keeps all four.
    const Case cases[] = {{15, 9, 15, 1}, {8, 15, 8, 7}, {4, 8, 4, 0}, {14, 7, 14, 7}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        MemoryConsole console;
        console.set_foreground(c.foreground);
        console.set_background(c.background);
        console.write("z");
        const ScreenCell cell = console.read_cell(1, 1);
        EXPECT_EQ(platform::attribute_foreground(cell.attribute), c.shown_foreground);
        EXPECT_EQ(platform::attribute_background(cell.attribute), c.shown_background);
    }
}

// The first clear gives the whole screen foreground 7, which the console starts with, on
// background 1. The second may touch only the small window, so the cells just beside it, (2, 4)
// and (7, 5), must still show the first colours.
TEST(MemoryConsole, ClearsTheWindowAndToTheEndOfTheLineInTheCurrentColours) {
    MemoryConsole console;
    console.set_background(1);
    console.clear_window();
    console.set_window(3, 4, 6, 5);
    console.set_background(7);
    console.set_foreground(0);
    console.clear_window();
    const auto grey = make_attribute(0, 7);
    for (int row = 4; row <= 5; ++row)
        for (int column = 3; column <= 6; ++column) EXPECT_EQ(console.read_cell(column, row).attribute, grey);
    EXPECT_EQ(console.read_cell(2, 4).attribute, make_attribute(7, 1));
    EXPECT_EQ(console.read_cell(7, 5).attribute, make_attribute(7, 1));

    // Foreground 0 is still set from above, hence make_attribute(0, 4). Clearing includes the
    // cursor's own cell, column 70, and leaves column 69 alone.
    console.reset_window();
    console.go_to(70, 25);
    console.set_background(4);
    console.clear_to_end_of_line();
    EXPECT_EQ(console.read_cell(69, 25).attribute, make_attribute(7, 1));
    for (int column = 70; column <= 80; ++column) EXPECT_EQ(console.read_cell(column, 25).attribute, make_attribute(0, 4));
}

// The window is set only to show that read_cell and write_cell take no notice of it.
TEST(MemoryConsole, CellsReadAndWriteInScreenCoordinatesAndNeverOutsideIt) {
    MemoryConsole console;
    console.set_window(20, 10, 30, 12);
    const ScreenCell cell{0xDB, make_attribute(14, 7)};
    console.write_cell(1, 1, cell);
    console.write_cell(80, 25, cell);
    // One step past each of the four edges: the write is dropped and the read gives a default
    // cell.
    for (auto [column, row] : std::vector<std::pair<int, int>>{{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
        console.write_cell(column, row, cell);
        EXPECT_EQ(console.read_cell(column, row), ScreenCell{});
    }
    EXPECT_EQ(console.read_cell(1, 1), cell);
    EXPECT_EQ(console.read_cell(80, 25), cell);
}

// A change is judged by comparing contents, not by counting writes, and taking the changes also
// forgets them. A new console has none to report.
TEST(MemoryConsole, ReportsOnlyTheCellsThatReallyChanged) {
    MemoryConsole console;
    std::vector<std::pair<int, int>> changed;
    auto collect = [&](int column, int row, ScreenCell) { changed.emplace_back(column, row); };
    console.take_changed_cells(collect);
    EXPECT_TRUE(changed.empty());

    // Cell (5, 2) is written twice before the changes are taken but reported once.
    console.go_to(5, 2);
    console.write("ab");
    console.go_to(5, 2);
    console.write("a");  // the same cell again
    console.take_changed_cells(collect);
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{5, 2}, {6, 2}}));
    EXPECT_FALSE(console.has_changes());

    changed.clear();
    console.go_to(5, 2);
    console.write("ab");  // no change at all
    EXPECT_FALSE(console.has_changes());
    // Marking reports all 2000 cells although none of them differs.
    console.mark_all_changed();
    console.take_changed_cells(collect);
    EXPECT_EQ(changed.size(), 80u * 25u);
}

}  // namespace
