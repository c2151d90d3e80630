// DRIVANO's status screen drawn on the in-memory console, with scripted keys and a
// fake clock: layout, colours in both schemes, the message log, the progress box
// and the final wait.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "drivano/status/console_status.h"
#include "platform/console/memory_console.h"
#include "tests/support/probed_keys.h"

namespace {

using drivano::ConsoleStatus;
using drivano::StatusContext;
using drivano::StatusEvent;

// The colours each scheme must show, as the screen shows them (backgrounds through
// their low three bits).
struct SchemeColours {
    // Printed through SCOPED_TRACE, so a failure inside a loop over both schemes says which one
    // broke.
    const char* name;
    // Handed to the console's constructor; choose_colour_scheme() then picks the scheme from it.
    int colours;  // what the display reports
    // Foregrounds are compared in full, backgrounds after masking: the scheme's own screen
    // background 9 is listed as 9 & 7 = 1, its box background 15 as 15 & 7 = 7.
    int title_fg, title_bg, bar_fg, bar_bg, notice_fg, notice_bg, screen_fg, screen_bg;
    int frame_fg, box_bg, text_fg, old_fg, old_bg, progress_fg, progress_bg;
};

// The values follow the order of the fields by position, so a field added or moved above shifts
// every expectation after it.
constexpr SchemeColours colour{"colour", 16, 4, 7, 0, 7, 8, 7, 15, 1, 15, 7, 0, 8, 7, 14, 7};
// Older messages and the newest one share 0 on 7 here, so a failure to recolour the log shows up
// in the colour scheme alone.
constexpr SchemeColours mono{"monochrome", 2, 15, 0, 0, 7, 0, 7, 15, 0, 0, 7, 0, 0, 7, 0, 7};

// A fresh screen, key queue and clock for one test. The tests act through status and then read the
// result back from the console, the remaining keys and the clock.
struct StatusScreen {
    explicit StatusScreen(int colours = 16) : console(colours) {}

    // Returned as unsigned char so that frame codes above 0x7F, such as 0xC9, compare equal to
    // their literals; a signed char would turn negative.
    unsigned char ch(int column, int row) const { return console.read_cell(column, row).character; }
    int fg(int column, int row) const { return platform::attribute_foreground(console.read_cell(column, row).attribute); }
    int bg(int column, int row) const { return platform::attribute_background(console.read_cell(column, row).attribute); }
    // Uses EXPECT rather than ASSERT, so a wrong foreground still lets the background be checked,
    // and the message carries the cell because the failing line is the same for every caller.
    void expect_colours(int column, int row, int foreground, int background) const {
        EXPECT_EQ(fg(column, row), foreground) << "foreground at column " << column << ", row " << row;
        EXPECT_EQ(bg(column, row), background) << "background at column " << column << ", row " << row;
    }
    // The scheme has to be chosen before anything is drawn in its colours, and the title screen
    // comes before the frame because it paints the area the box stands on. The tests rely on the
    // clock still being at 0 afterwards.
    void start() {
        status.choose_colour_scheme();
        status.draw_title_screen();
        status.show_status(StatusEvent::frame, context);
    }
    // The first tick at or after the time, so that the elapsed seconds are not one short.
    void at_seconds(double seconds) {
        // The time is absolute, counted from tick 0, not added to the present one. One second is
        // 18.2 ticks, set as 19; 18 ticks would be 0.989 seconds and show as 0.
        clock.set_ticks(static_cast<std::int32_t>(std::ceil(seconds * platform::ticks_per_second)));
    }

    // The console, keys and clock are declared before status because members are constructed in
    // that order and status is built from them.
    platform::MemoryConsole console;
    test_support::ProbedKeys keys;
    platform::FakeClock clock;
    ConsoleStatus status{console, keys, clock};
    StatusContext context;
};

// The numbers all differ, so a value drawn in the wrong column cannot pass by chance. Many
// expected texts below are spelled out from these values and change with them.
drivano::RunSpec lorenz_run() {
    drivano::RunSpec run;
    run.data_root = "LORENZ";
    run.data_extension = "DAT";
    run.tsN = 1;
    run.nTS = 3;
    run.N = 5000;
    run.m = 5;
    run.J = 7;
    run.mp = 114;
    run.divergeT = 300;
    return run;
}

// ---------------------------------------------------------------------------
// Colour scheme, title screen, frame

TEST(StatusScreenColours, FewerThanFourColoursSelectTheMonochromeScheme) {
    // The values 3 and 4 sit on either side of the limit; 0 and 256 check the far ends.
    const struct {
        int colours;
        bool monochrome;
    } cases[] = {{0, true}, {2, true}, {3, true}, {4, false}, {8, false}, {16, false}, {256, false}};
    for (const auto& c : cases) {
        StatusScreen screen(c.colours);
        screen.status.choose_colour_scheme();
        // These are the scheme's own numbers before the low three bits are taken, hence 15 and 9
        // where the tables above hold 7 and 1.
        EXPECT_EQ(screen.status.colours().box_bg, c.monochrome ? 15 : 7) << c.colours << " colours";
        EXPECT_EQ(screen.status.colours().screen_bg, c.monochrome ? 0 : 9) << c.colours << " colours";
        // Nothing has been drawn yet, so the cursor is already hidden before the title screen
        // appears.
        EXPECT_EQ(screen.console.cursor_shape(), platform::CursorShape::hidden);
    }
}

TEST(StatusScreenLayout, TitleScreenInBothSchemes) {
    for (const SchemeColours& scheme : {colour, mono}) {
        SCOPED_TRACE(scheme.name);
        StatusScreen screen(scheme.colours);
        // start() is not used here because it would add the status box; the checks are about what
        // the title screen leaves by itself.
        screen.status.choose_colour_scheme();
        screen.status.draw_title_screen();

        // "DRIVANO  Ver. 1.0" has 17 characters: it starts at column 40 - 17 / 2 = 32.
        EXPECT_EQ(screen.console.text(1, 32, 48), "DRIVANO  Ver. 1.0");
        EXPECT_EQ(screen.console.text(1, 1, 31), std::string(31, ' '));
        screen.expect_colours(32, 1, scheme.title_fg, scheme.title_bg);
        screen.expect_colours(48, 1, scheme.title_fg, scheme.title_bg);
        // Columns 31 and 49 touch the title on both sides: its colours cover its 17 characters and
        // the rest of the row keeps the bar's.
        for (int column : {1, 31, 49, 80}) screen.expect_colours(column, 1, scheme.bar_fg, scheme.bar_bg);

        const std::string notice = drivano::status_notice_line;
        // text() takes a row and its first and last column, both included, so a notice starting at
        // column 8 ends at 7 plus its length.
        EXPECT_EQ(screen.console.text(2, 8, 7 + static_cast<int>(notice.size())), notice);
        screen.expect_colours(8, 2, scheme.notice_fg, scheme.notice_bg);
        for (int column : {1, 7, 80}) screen.expect_colours(column, 2, scheme.bar_fg, scheme.bar_bg);

        for (int column : {1, 40, 80}) screen.expect_colours(column, 25, scheme.bar_fg, scheme.bar_bg);
        EXPECT_EQ(screen.console.text(25), std::string(80, ' '));
        // Rows 3 and 24 are the first and last between the bars, so a bar one row too thick would
        // be caught.
        for (int row : {3, 14, 24}) screen.expect_colours(40, row, scheme.screen_fg, scheme.screen_bg);
        // Drawing must hand the window back at full size, otherwise the next caller's coordinates
        // would be counted from a smaller window's corner.
        EXPECT_TRUE(screen.console.window_is_whole_screen());
    }
}

TEST(StatusScreenLayout, StatusBoxFrameInBothSchemes) {
    for (const SchemeColours& scheme : {colour, mono}) {
        SCOPED_TRACE(scheme.name);
        StatusScreen screen(scheme.colours);
        screen.start();

        // The frame covers columns 3 to 78, rows 4 to 13.
        EXPECT_EQ(screen.ch(3, 4), 0xC9);
        EXPECT_EQ(screen.ch(78, 4), 0xBB);
        EXPECT_EQ(screen.ch(3, 13), 0xC8);
        EXPECT_EQ(screen.ch(78, 13), 0xBC);
        EXPECT_EQ(screen.console.text(4, 4, 36), std::string(33, '\xCD'));
        // The heading takes 6 of the 74 cells between the corners, leaving 33 to its left and 35
        // to its right.
        EXPECT_EQ(screen.console.text(4, 37, 42), "Status");
        EXPECT_EQ(screen.console.text(4, 43, 77), std::string(35, '\xCD'));
        EXPECT_EQ(screen.console.text(13, 4, 77), std::string(74, '\xCD'));
        // Rows from both sides of the separator. The inside is filled with 0xFF rather than
        // spaces, which lets later tests tell untouched cells from written blanks.
        for (int row : {5, 8, 10, 12}) {
            EXPECT_EQ(screen.ch(3, row), 0xBA) << "row " << row;
            EXPECT_EQ(screen.ch(78, row), 0xBA) << "row " << row;
            EXPECT_EQ(screen.console.text(row, 4, 77), std::string(74, '\xFF')) << "row " << row;
        }
        // The separator on row 9.
        EXPECT_EQ(screen.ch(3, 9), 0xC7);
        EXPECT_EQ(screen.console.text(9, 4, 77), std::string(74, '\xC4'));
        EXPECT_EQ(screen.ch(78, 9), 0xB6);

        // A corner, the heading, the inside, the opposite corner and the separator share one pair
        // of colours. The first pair names its type so that the braced ones after it can convert
        // to it.
        for (auto [column, row] : {std::pair{3, 4}, {37, 4}, {40, 8}, {78, 13}, {50, 9}})
            screen.expect_colours(column, row, scheme.frame_fg, scheme.box_bg);
        // The window reaches column 79 and row 14, the box does not.
        screen.expect_colours(79, 4, scheme.screen_fg, scheme.screen_bg);
        screen.expect_colours(40, 14, scheme.screen_fg, scheme.screen_bg);
        EXPECT_TRUE(screen.console.window_is_whole_screen());
    }
}

TEST(StatusScreenLayout, ParametersOfTheRun) {
    StatusScreen screen;
    screen.start();
    // The run is filled in after the frame is drawn: the context is passed with each call, and the
    // parameters event is the one that needs it.
    screen.context.run = lorenz_run();
    screen.status.show_status(StatusEvent::parameters, screen.context);

    EXPECT_EQ(screen.console.text(5, 5, 77),
              "Data File      Series   # Points   Embed. Dim.   Recon. Delay   Mean Per.");
    // The ten characters fill columns 5 to 14 of a name field that runs to column 19; the series
    // begins at 20.
    EXPECT_EQ(screen.console.text(6, 5, 14), "LORENZ.DAT");
    EXPECT_EQ(screen.console.text(6, 20, 25), "1 of 3");
    // Short values stand indented in their fields: 5000 begins at column 31 and 114 at 72, while
    // seven digits begin at 30 and 71 in the test of wide values below.
    EXPECT_EQ(screen.console.text(6, 30, 74), " 5000          5              7           114");
    EXPECT_EQ(screen.console.text(8, 5, 52), "Total Divergence Time (# of sampling intervals):");
    EXPECT_EQ(screen.console.text(8, 54, 56), "300");

    // Labels take the box's text colours; the values below and beside them have a pair of their
    // own, 4 on 7.
    screen.expect_colours(5, 5, colour.text_fg, colour.box_bg);
    screen.expect_colours(5, 8, colour.text_fg, colour.box_bg);
    for (auto [column, row] : {std::pair{5, 6}, {20, 6}, {31, 6}, {72, 6}, {54, 8}})
        screen.expect_colours(column, row, 4, 7);  // value_fg on value_bg
    EXPECT_EQ(screen.ch(3, 6), 0xBA);
    EXPECT_EQ(screen.ch(78, 6), 0xBA);
    // No pause for the parameters.
    EXPECT_EQ(screen.clock.ticks(), 0);
}

TEST(StatusScreenLayout, ADataNameWithAFolderShowsItsOwnNameInTheField) {
    StatusScreen screen;
    screen.start();
    screen.context.run = lorenz_run();
    // Drawn whole with its extension this name would take 55 cells and run over the series and the
    // numbers. What is shown is the part after the last slash.
    screen.context.run.data_root = "../a rather long folder name/of measurements/LORENZ";
    screen.status.show_status(StatusEvent::parameters, screen.context);
    // Ten characters of name, then five cells of fill up to the end of the 15-cell field.
    EXPECT_EQ(screen.console.text(6, 5, 19), "LORENZ.DAT\xFF\xFF\xFF\xFF\xFF");
    EXPECT_EQ(screen.console.text(6, 20, 25), "1 of 3");
    EXPECT_EQ(screen.console.text(7, 4, 77), std::string(74, '\xFF')) << "nothing ran into the next row";
    EXPECT_EQ(screen.ch(78, 6), 0xBA);
}

TEST(StatusScreenLayout, SevenDigitValuesStayInTheirFieldsAndTheFrameStaysWhole) {
    StatusScreen screen;
    screen.start();
    screen.context.run = lorenz_run();
    screen.context.run.N = 9999999;
    screen.context.run.m = 1234567;
    screen.context.run.J = 7654321;
    screen.context.run.mp = 1000000;
    screen.context.run.divergeT = 2147483647;
    // Twelve characters need more room than "1 of 3", so the text begins at column 18 instead of
    // 20 and ends at 29, right before the points field.
    screen.context.run.tsN = 1000;
    screen.context.run.nTS = 1000;
    screen.status.show_status(StatusEvent::parameters, screen.context);
    // Screen columns: the window's column + 2. Each value begins under its label.
    EXPECT_EQ(screen.console.text(6, 18, 29), "1000 of 1000");
    EXPECT_EQ(screen.console.text(6, 30, 77), "9999999      1234567        7654321      1000000");
    // The largest 32-bit value has ten digits and still fits on the row, well before the frame.
    EXPECT_EQ(screen.console.text(8, 54, 63), "2147483647");
    EXPECT_EQ(screen.ch(78, 6), 0xBA);
    EXPECT_EQ(screen.ch(78, 8), 0xBA);

    // Wider than any field: cut at the field's end, never over the frame.
    screen.context.run.N = screen.context.run.m = screen.context.run.J = screen.context.run.mp = -2147483647 - 1;
    screen.status.show_status(StatusEvent::parameters, screen.context);
    // Each value has 11 characters. The first three fit, but the last begins at column 70 and has
    // 8 cells up to column 77, so "-2147483" is left of it.
    EXPECT_EQ(screen.console.text(6, 30, 77), "-2147483648  -2147483648    -2147483648 -2147483");
    EXPECT_EQ(screen.ch(78, 6), 0xBA);
}

TEST(StatusScreenLayout, ShorterParametersOfALaterRunLeaveNothingOfTheEarlierOnes) {
    StatusScreen screen;
    screen.start();
    screen.context.run = lorenz_run();
    screen.context.run.data_root = "ABCDEFGH";
    screen.context.run.tsN = 10;
    screen.context.run.nTS = 12;
    screen.context.run.divergeT = 12345;
    screen.status.show_status(StatusEvent::parameters, screen.context);
    // The second set is drawn on the same screen with a shorter name, series and divergence time,
    // so every field must blank the rest of its width with the box's fill.
    screen.context.run = lorenz_run();
    screen.context.run.data_root = "A";
    // With an empty extension the dot has to go as well: the field reads "A", not "A.".
    screen.context.run.data_extension = "";
    screen.status.show_status(StatusEvent::parameters, screen.context);

    // The name the run opens: the root alone without an extension.
    EXPECT_EQ(screen.console.text(6, 5, 19), "A" + std::string(14, '\xFF'));
    EXPECT_EQ(screen.console.text(6, 20, 29), "1 of 3\xFF\xFF\xFF\xFF");
    EXPECT_EQ(screen.console.text(8, 54, 58), "300\xFF\xFF");
    EXPECT_EQ(screen.ch(78, 6), 0xBA);
}

// ---------------------------------------------------------------------------
// Messages

TEST(StatusScreenMessages, FourMessagesLeaveTheLastThreeWithTheNewestOnRow12) {
    for (const SchemeColours& scheme : {colour, mono}) {
        SCOPED_TRACE(scheme.name);
        StatusScreen screen(scheme.colours);
        screen.start();
        screen.context.run = lorenz_run();
        screen.context.batch_root = "RUNS";
        // The log has three rows, 10 to 12, so this first message is pushed out by the fourth and
        // must not appear in the checks.
        screen.status.show_status(StatusEvent::reading_batch, screen.context);
        screen.status.show_status(StatusEvent::reading_data, screen.context);
        screen.status.show_status(StatusEvent::working, screen.context);
        screen.status.show_status(StatusEvent::saving_results, screen.context);

        // Fills a message up to the 73 cells of columns 5 to 77. The text must not be longer than
        // that, as the unsigned subtraction would wrap to a huge length.
        auto padded = [](std::string text) { return text + std::string(73 - text.size(), '\xFF'); };
        EXPECT_EQ(screen.console.text(10, 5, 77), padded("\xAF Reading Data File..."));
        EXPECT_EQ(screen.console.text(11, 5, 77), padded("\xAF Working..."));
        EXPECT_EQ(screen.console.text(12, 5, 77), padded("\xAF Saving Results (LORENZ.L05, LORENZ.C05)..."));
        // Column 77 lies beyond the texts, so this also proves that the whole row is recoloured
        // when a message grows old, not just its letters.
        for (int row : {10, 11})
            for (int column : {5, 10, 77}) screen.expect_colours(column, row, scheme.old_fg, scheme.old_bg);
        for (int column : {5, 10, 77}) screen.expect_colours(column, 12, scheme.text_fg, scheme.box_bg);
        // The frame beside the log is untouched.
        for (int row : {10, 11, 12}) {
            // Scrolling the log must move columns 5 to 77 without dragging the frame's sides
            // along.
            EXPECT_EQ(screen.ch(3, row), 0xBA);
            EXPECT_EQ(screen.ch(78, row), 0xBA);
            screen.expect_colours(78, row, scheme.frame_fg, scheme.box_bg);
        }
        // Each message stays 1.5 seconds before the program goes on.
        EXPECT_EQ(screen.clock.ticks(), static_cast<std::int32_t>(6.0 * platform::ticks_per_second));
    }
}

TEST(StatusScreenMessages, TheChosenPauseFollowsEachMessage) {
    for (const int pause_ms : {0, 250, 10000}) {
        StatusScreen screen;
        // Set before the frame is drawn; the clock is read after start(), so the difference holds
        // the two messages' pauses and nothing else.
        screen.status.set_message_pause_ms(pause_ms);
        screen.start();
        const std::int32_t before = screen.clock.ticks();
        screen.status.show_status(StatusEvent::reading_data, screen.context);
        screen.status.show_status(StatusEvent::working, screen.context);
        // The pauses are added before rounding: two of 250 ms are 9.1 ticks and must give 9, while
        // cutting each 4.55 to 4 would give 8. A pause of 0 must leave the clock still.
        EXPECT_EQ(screen.clock.ticks() - before, static_cast<std::int32_t>(2 * pause_ms / 1000.0 * platform::ticks_per_second))
            << pause_ms << " ms";
        EXPECT_EQ(screen.console.text(12, 5, 16), "\xAF Working...") << pause_ms << " ms";
    }
}

TEST(StatusScreenMessages, EveryMessageTextWithItsNames) {
    StatusScreen screen;
    screen.start();
    screen.context.run = lorenz_run();
    screen.context.batch_root = "RUNS";
    const struct {
        StatusEvent event;
        const char* text;
    } cases[] = {
        {StatusEvent::reading_data, "\xAF Reading Data File..."},
        {StatusEvent::working, "\xAF Working..."},
        {StatusEvent::saving_results, "\xAF Saving Results (LORENZ.L05, LORENZ.C05)..."},
        {StatusEvent::reading_continuation, "\xAF Reading Continutation File (LORENZ.CNT)..."},
        {StatusEvent::saving_continuation, "\xAF Saving Continutation File (LORENZ.CNT)..."},
        {StatusEvent::reading_batch, "\xAF Reading Batch File (RUNS.BAT)..."},
    };
    // One screen serves all cases: each message pushes the earlier ones up, so the newest is found
    // on row 12 every time.
    for (const auto& c : cases) {
        screen.status.show_status(c.event, screen.context);
        const std::string text = c.text;
        // The text starts at column 5 and so ends at 4 plus its length: the 12 characters of the
        // working message end at column 16.
        EXPECT_EQ(screen.console.text(12, 5, 4 + static_cast<int>(text.size())), text);
    }
}

TEST(StatusScreenMessages, AMessageLongerThanTheLogIsCutBeforeTheFrame) {
    StatusScreen screen;
    screen.start();
    screen.context.run = lorenz_run();
    // The long root appears twice in the message. The second name starts at column 69, so column
    // 77, the last one inside the frame, holds an X and the rest is cut.
    screen.context.run.data_root = std::string(40, 'X');
    screen.status.show_status(StatusEvent::saving_results, screen.context);
    EXPECT_EQ(screen.ch(77, 12), 'X');
    EXPECT_EQ(screen.ch(78, 12), 0xBA);
    screen.expect_colours(78, 12, colour.frame_fg, colour.box_bg);
}

// ---------------------------------------------------------------------------
// Progress box

struct ProgressScreen : StatusScreen {
    // Opens the progress box at tick 0, so the time a test sets with at_seconds() is also the
    // run's elapsed time.
    ProgressScreen() {
        start();
        status.update_progress(-1.0);
    }
    // The bar's 34 cells span columns 23 to 56; the two time rows are read over the same width.
    std::string bar() const { return console.text(19, 23, 56); }
    std::string elapsed() const { return console.text(17, 23, 56); }
    std::string remaining() const { return console.text(21, 23, 56); }
};

TEST(StatusScreenProgress, OpeningDrawsTheBoxWithDashesAndAnEmptyBar) {
    StatusScreen screen;
    screen.start();
    // Opened at 12 seconds rather than 0, so the last check can tell a run clock started at the
    // opening from one left at zero.
    screen.at_seconds(12.0);
    EXPECT_FALSE(screen.status.update_progress(-1.0));

    EXPECT_EQ(screen.ch(20, 15), 0xC9);
    EXPECT_EQ(screen.ch(59, 15), 0xBB);
    EXPECT_EQ(screen.ch(20, 23), 0xC8);
    EXPECT_EQ(screen.ch(59, 23), 0xBC);
    // The 19 characters of the hint leave 9 border cells to the left and 10 to the right between
    // the corners.
    EXPECT_EQ(screen.console.text(15, 30, 48), "Press <Esc> to stop");
    EXPECT_EQ(screen.console.text(15, 21, 29), std::string(9, '\xCD'));
    EXPECT_EQ(screen.console.text(15, 49, 58), std::string(10, '\xCD'));
    // The two spaces at the end bring the shorter "(0%)" to the width of "(100%)" on the other
    // row.
    EXPECT_EQ(screen.console.text(17, 23, 53), "Elapsed Time:   --:--:-- (0%)  ");
    EXPECT_EQ(screen.console.text(21, 23, 53), "Remaining Time: --:--:-- (100%)");
    EXPECT_EQ(screen.console.text(19, 23, 56), std::string(34, '\xB0'));
    // Two blank cells separate the bar from the frame on each side.
    EXPECT_EQ(screen.console.text(19, 21, 22), "\xFF\xFF");
    EXPECT_EQ(screen.console.text(19, 57, 58), "\xFF\xFF");
    screen.expect_colours(20, 15, colour.frame_fg, colour.box_bg);
    screen.expect_colours(30, 15, colour.frame_fg, colour.box_bg);
    screen.expect_colours(23, 17, colour.text_fg, colour.box_bg);
    screen.expect_colours(23, 19, colour.progress_fg, colour.progress_bg);
    screen.expect_colours(56, 19, colour.progress_fg, colour.progress_bg);
    EXPECT_EQ(screen.status.run_clock_start(), screen.clock.ticks());
}

TEST(StatusScreenProgress, OneBarCellPerCallAtTruncOfXPlusTwoOverThree) {
    const struct {
        double x;
        int cell;  // 0: none
    } cases[] = {{0.0, 0}, {0.2, 0}, {0.99, 0}, {1.0, 1}, {3.9, 1}, {4.0, 2}, {50.0, 17}, {98.9, 33}, {99.0, 33}, {99.9, 33},
                 {100.0, 34}};
    // A new box for each value, since cells drawn by an earlier case would stay in the bar.
    for (const auto& c : cases) {
        ProgressScreen screen;
        screen.status.update_progress(c.x);
        std::string expected(34, '\xB0');
        // Cells are counted from 1, string positions from 0. For x = 3.9 the result is trunc(5.9 /
        // 3) = 1, for 4.0 it is 2; the last cell, 34, takes the full 100.
        if (c.cell > 0) expected[c.cell - 1] = '\xDB';
        EXPECT_EQ(screen.bar(), expected) << "x = " << c.x;
    }
}

TEST(StatusScreenProgress, AJumpLeavesTheCellsBetweenEmpty) {
    ProgressScreen screen;
    screen.status.update_progress(10.0);  // cell 4
    screen.status.update_progress(40.0);  // cell 14
    std::string expected(34, '\xB0');
    // A call draws its own cell and does not fill up to it: (10 + 2) / 3 = 4 and (40 + 2) / 3 = 14
    // are positions 3 and 13.
    expected[3] = expected[13] = '\xDB';
    EXPECT_EQ(screen.bar(), expected);
    // Column 36 is cell 14, the one just drawn: a filled cell keeps the colours of the empty bar.
    screen.expect_colours(36, 19, colour.progress_fg, colour.progress_bg);
}

TEST(StatusScreenProgress, TimesAndPercentages) {
    const struct {
        const char* name;
        double seconds;
        double x;
        const char* elapsed;
        const char* remaining;
    } cases[] = {
        // At 100 % nothing remains.
        {"complete", 61.0, 100.0, "Elapsed Time:   00:01:01 (100%)  ", "Remaining Time: 00:00:00 (0%)    "},
        // r = e (100 - x) / x = 30 * 75 / 25 = 90 seconds; k = trunc(25.3) = 25.
        {"a quarter", 30.0, 25.0, "Elapsed Time:   00:00:30 (25%)   ", "Remaining Time: 00:01:30 (75%)   "},
        // k = trunc(x + 0.3): 49.7 shows as 50.
        {"rounded", 45.0, 49.7, "Elapsed Time:   00:00:45 (50%)   ", "Remaining Time: 00:00:45 (50%)   "},
        // Up to x = 0.5 the remaining time keeps its dashes.
        {"just begun", 10.0, 0.5, "Elapsed Time:   00:00:10 (0%)    ", "Remaining Time: --:--:-- (100%)  "},
        {"a fifth of a percent", 7.0, 0.2, "Elapsed Time:   00:00:07 (0%)    ", "Remaining Time: --:--:-- (100%)  "},
        {"more than 99 hours", 123 * 3600.0 + 4 * 60 + 5.5, 80.0, "Elapsed Time:   123:04:05 (80%)  ",
         "Remaining Time: 30:46:01 (20%)   "},
    };
    // The case beyond 99 hours lets the hours grow to three digits: 443045.5 seconds at 80 % leave
    // a quarter of that, 110761 seconds or 30:46:01.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressScreen screen;
        screen.at_seconds(c.seconds);
        EXPECT_FALSE(screen.status.update_progress(c.x));
        // The row inside the box, with the box's blank fill read as spaces.
        auto shown = [](std::string text) {
            for (char& ch : text)
                if (ch == '\xFF') ch = ' ';
            return text;
        };
        auto padded = [](std::string text) { return text + std::string(34 - text.size(), ' '); };
        EXPECT_EQ(shown(screen.elapsed()), padded(c.elapsed));
        EXPECT_EQ(shown(screen.remaining()), padded(c.remaining));
        // Column 39 is where the time begins, 16 characters after the row's start at 23.
        screen.expect_colours(39, 17, colour.text_fg, colour.box_bg);
    }
}

TEST(StatusScreenProgress, TimesAreRedrawnOnlyWhenTheSecondsValueChanged) {
    ProgressScreen screen;
    screen.at_seconds(5.2);
    screen.status.update_progress(10.0);
    const std::string shown = screen.elapsed();
    // The label takes 16 characters, so the time and percentage start at position 16. The
    // remaining time is 95 ticks, or 5.22 seconds, times 90 / 10, which gives 46.
    EXPECT_EQ(shown.substr(16, 14), "00:00:05 (10%)");

    // A whole minute later the seconds value is 5 again: neither time changes.
    screen.at_seconds(65.2);
    screen.status.update_progress(20.0);
    EXPECT_EQ(screen.elapsed(), shown);
    EXPECT_EQ(screen.remaining().substr(16, 14), "00:00:46 (90%)");
    // The bar cell is drawn all the same.
    EXPECT_EQ(screen.bar()[6], '\xDB');

    // At the start the last shown value is 0, so the first second shows nothing.
    ProgressScreen fresh;
    // Half a second is set as 10 ticks, still second 0, which equals the starting value and leaves
    // the dashes in place.
    fresh.at_seconds(0.5);
    fresh.status.update_progress(1.0);
    EXPECT_EQ(fresh.elapsed().substr(16, 8), "--:--:--");
}

TEST(StatusScreenProgress, TheShownSecondsStartAgainForTheNextBatchRun) {
    for (bool reset : {false, true}) {
        ProgressScreen screen;
        screen.at_seconds(5.0);
        screen.status.update_progress(50.0);
        screen.status.update_progress(101.0);
        // Opening a box does not forget the last shown value. Without the reset it is still 5, the
        // next run's fifth second looks unchanged and the dashes stay, so the reset belongs
        // between two runs.
        if (reset) screen.status.reset_shown_seconds();
        screen.status.update_progress(-1.0);  // the next run's box, its clock from 5 s
        screen.at_seconds(10.0);
        screen.status.update_progress(50.0);
        EXPECT_EQ(screen.elapsed().substr(16, 8), reset ? "00:00:05" : "--:--:--");
    }
}

TEST(StatusScreenProgress, EscStopsAtOnceAndOtherKeysAreDiscarded) {
    ProgressScreen screen;
    // The literal is split because a hex escape takes every hex digit that follows: joined, the b
    // would become part of the escape.
    screen.keys.push("a\x1b" "b");
    screen.at_seconds(3.0);

    EXPECT_FALSE(screen.status.update_progress(10.0));  // reads 'a', draws
    EXPECT_EQ(screen.bar()[3], '\xDB');
    // One key is read per call, so Esc and b are still waiting.
    EXPECT_EQ(screen.keys.remaining(), 2u);

    // A full copy, kept to compare with the screen after the call that meets Esc.
    const platform::MemoryConsole before = screen.console;
    screen.at_seconds(9.0);
    // At 9 seconds and 50 % both the bar and the times would have changed, so an unchanged screen
    // shows that Esc is handled before any drawing.
    EXPECT_TRUE(screen.status.update_progress(50.0));  // reads Esc: nothing drawn
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.console.text(row), before.text(row)) << "row " << row;
    EXPECT_EQ(screen.keys.remaining(), 1u);
}

TEST(StatusScreenProgress, ClosingClearsTheBoxAndStopsTheRunClock) {
    for (const SchemeColours& scheme : {colour, mono}) {
        SCOPED_TRACE(scheme.name);
        StatusScreen screen(scheme.colours);
        screen.start();
        // The run starts at 2 seconds, set as 37 ticks, so the computation time must come from a
        // difference and not from the clock alone.
        screen.at_seconds(2.0);
        screen.status.update_progress(-1.0);
        screen.at_seconds(125.5);
        screen.status.update_progress(100.0);
        EXPECT_FALSE(screen.status.update_progress(101.0));

        for (int row = 15; row <= 23; ++row) {
            // The cells return to plain spaces in the screen's colours, not to the 0xFF fill used
            // inside boxes.
            EXPECT_EQ(screen.console.text(row, 20, 59), std::string(40, ' ')) << "row " << row;
            for (int column : {20, 40, 59}) screen.expect_colours(column, row, scheme.screen_fg, scheme.screen_bg);
        }
        EXPECT_TRUE(screen.console.window_is_whole_screen());
        // The end is taken when the box closes, so pauses of later messages do not count as
        // computation.
        EXPECT_EQ(screen.status.run_clock_end(), screen.clock.ticks());

        // 123.5 seconds of computation.
        screen.status.show_status(StatusEvent::computation_time, screen.context);
        EXPECT_EQ(screen.console.text(12, 5, 32), "\xAF Computation Time: 00:02:03");
    }
}

TEST(StatusScreenProgress, AResumedRunCountsFromTheClockStartItIsGiven) {
    ProgressScreen screen;
    screen.clock.set_ticks(2000);
    // This must follow the opening of the box, which sets the start to the present tick. The start
    // becomes -63520, so it may lie before tick 0.
    screen.status.set_run_clock_start(2000 - 65520);  // an hour already spent: 65520 ticks
    // With 19 more ticks the total is 65539, or 3601.04 seconds; 18 would stop just short of the
    // full second.
    screen.clock.set_ticks(2000 + 19);
    screen.status.update_progress(50.0);
    EXPECT_EQ(screen.elapsed().substr(16, 8), "01:00:01");
}

// ---------------------------------------------------------------------------
// The final wait and the restored screen

TEST(StatusScreenDone, InBatchModeTheLastMessageStaysThreeSecondsUnlessEscIsPressed) {
    StatusScreen screen;
    screen.start();
    // A time above zero limits the wait; zero, as in the next test, means waiting for Esc without
    // a limit.
    screen.context.final_wait_seconds = 3.0;
    screen.keys.push("xy");
    const std::int32_t before = screen.clock.ticks();
    screen.status.show_status(StatusEvent::done, screen.context);

    EXPECT_EQ(screen.console.text(12, 5, 25), "\xAF Done.  Press <Esc>.");
    // Done has no message pause before its wait: an extra 1.5 seconds would break the upper bound,
    // which leaves room for a few ticks of 0.055 seconds.
    const double waited = (screen.clock.ticks() - before) / platform::ticks_per_second;
    EXPECT_GE(waited, 3.0);
    EXPECT_LT(waited, 3.2);
    EXPECT_EQ(screen.keys.remaining(), 0u);  // other keys were read and dropped

    // A second screen has its own clock at 0, so its ticks measure the wait directly.
    StatusScreen pressed;
    pressed.start();
    pressed.context.final_wait_seconds = 3.0;
    pressed.keys.push("\x1bz");
    pressed.status.show_status(StatusEvent::done, pressed.context);
    EXPECT_LT(pressed.clock.ticks(), 3);
    EXPECT_EQ(pressed.keys.remaining(), 1u);  // nothing read after the Esc
}

TEST(StatusScreenDone, OtherwiseItWaitsForEscHoweverLong) {
    StatusScreen screen;
    screen.start();
    screen.context.final_wait_seconds = 0.0;
    // Ordinary keys, Return and a space must not end the wait; if one did, keys would be left over
    // at the end.
    screen.keys.push("q\r ");
    // The code does not fit in a char, so it cannot be part of a pushed string.
    screen.keys.push_key(0x103);  // a cursor key from the terminal
    screen.keys.push("\x1b");
    screen.status.show_status(StatusEvent::done, screen.context);
    EXPECT_EQ(screen.keys.remaining(), 0u);
}

TEST(StatusScreenDone, WaitingForAnyKeyEndsAtTheFirst) {
    StatusScreen screen;
    screen.keys.push("ab");
    // The second argument is the key to wait for, and 0 accepts any: a ends the wait and b stays
    // unread, long before the 10 seconds are over.
    screen.status.wait_for_key_or_time(10.0, 0);
    EXPECT_EQ(screen.keys.remaining(), 1u);
    EXPECT_LT(screen.clock.ticks(), 2);
}

TEST(StatusScreenRestore, NormalCursorLightGreyOnBlackWholeScreenClearedAndHandedBack) {
    StatusScreen screen;
    screen.start();
    // The progress box is left open so that the restore starts from a busy screen.
    screen.status.update_progress(-1.0);
    screen.status.restore_text_screen();

    EXPECT_EQ(screen.console.cursor_shape(), platform::CursorShape::normal);
    EXPECT_TRUE(screen.console.window_is_whole_screen());
    EXPECT_EQ(screen.console.current_attribute(), platform::make_attribute(7, 0));
    // ASSERT stops at the first wrong cell instead of reporting up to 2000. The expected cell is
    // in parentheses because the macro would split its arguments at the comma.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(screen.console.read_cell(column, row), (platform::ScreenCell{' ', platform::make_attribute(7, 0)}))
                << "column " << column << ", row " << row;
    EXPECT_TRUE(screen.console.closed());

    screen.status.restore_text_screen();  // a second time does no harm
    EXPECT_TRUE(screen.console.closed());
}

}  // namespace
