// The dialogs on the offscreen surface: their frames and sizes, the restoring of
// exactly the pixels they covered, and the numbers and bar of the progress box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vortelix/shell/dialog_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "tests/support/offscreen_workbench.h"

namespace {

using shell::BoxRect;
using test_support::OffscreenWorkbench;

// The box is given by its corners (10, 20) and (40, 50), both drawn, then the face colour 1, the
// light colour 15, the dark colour 8 and an edge 2 pixels thick. The drawing colour is set to 4
// first, a value the box does not use, so a colour left changed would show.
TEST(BevelBox, LightEdgesTopLeftDarkEdgesBottomRightAndColourKept) {
    OffscreenWorkbench t;
    t.surface.set_colour(4);
    shell::draw_bevel_box(t.workbench, 10, 20, 40, 50, 1, 15, 8, 2);

    EXPECT_EQ(t.surface.colour(), 4);
    // Both pixels of each edge are probed at row 35 or column 25, halfway along the side and away
    // from the corners, where the edges overlap.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.surface.get_pixel(10 + i, 35), 15) << "left edge " << i;
        EXPECT_EQ(t.surface.get_pixel(25, 20 + i), 15) << "top edge " << i;
        EXPECT_EQ(t.surface.get_pixel(40 - i, 35), 8) << "right edge " << i;
        EXPECT_EQ(t.surface.get_pixel(25, 50 - i), 8) << "bottom edge " << i;
    }
    // With edges 2 pixels thick the face begins at 10 + 2 = 12 and ends at 40 - 2 = 38 across and
    // 50 - 2 = 48 down.
    EXPECT_EQ(t.surface.get_pixel(12, 35), 1) << "face starts inside the edges";
    EXPECT_EQ(t.surface.get_pixel(38, 48), 1);
    // The dark edge is drawn last, so it owns the top-right and bottom-left corners.
    EXPECT_EQ(t.surface.get_pixel(40, 20), 8);
    EXPECT_EQ(t.surface.get_pixel(10, 50), 8);
    EXPECT_EQ(t.surface.get_pixel(41, 35), t.palette.background) << "nothing outside";
    EXPECT_EQ(t.surface.get_pixel(9, 35), t.palette.background);
}

// The expected picture is drawn on a second bench with the same style and colour, so the whole
// screens can be compared and a stray pixel anywhere fails the test.
TEST(BoldText, IsTheTextDrawnTwiceOnePixelApart) {
    OffscreenWorkbench t;
    t.surface.set_text_style(6);
    t.surface.set_colour(0);
    shell::draw_bold_text(t.workbench, 100, 100, "Bold");

    OffscreenWorkbench reference;
    reference.surface.set_text_style(6);
    reference.surface.set_colour(0);
    reference.surface.out_text_xy(100, 100, "Bold");
    reference.surface.out_text_xy(101, 100, "Bold");
    EXPECT_EQ(t.pixels(), reference.pixels());
}

// The frame seen on screen: the left edge of the face at x, the drop shadow's
// outer column at x + W and its outer row at y + H, both in colour 0.
void expect_frame_at(const OffscreenWorkbench& t, const BoxRect& box) {
    // The probes sit at the middle of each side, clear of the corners. A rectangle's width and
    // height are offsets to the last column and row drawn, so a box covers width + 1 columns.
    const int middle_y = box.y + box.height / 2;
    const int middle_x = box.x + box.width / 2;
    EXPECT_EQ(t.surface.get_pixel(box.x, middle_y), 0) << "face outline on the left";
    // The checks against colour 0 outside the frame hold only while the screen around the box has
    // another colour at these points.
    EXPECT_NE(t.surface.get_pixel(box.x - 1, middle_y), 0) << "nothing left of the box";
    EXPECT_EQ(t.surface.get_pixel(box.x + box.width, middle_y), 0) << "shadow column";
    EXPECT_EQ(t.surface.get_pixel(box.x + box.width - 1, middle_y), 0) << "shadow column";
    EXPECT_NE(t.surface.get_pixel(box.x + box.width + 1, middle_y), 0) << "nothing right of the box";
    EXPECT_EQ(t.surface.get_pixel(middle_x, box.y + box.height), 0) << "shadow row";
    EXPECT_NE(t.surface.get_pixel(middle_x, box.y + box.height + 1), 0) << "nothing below the box";
    // The shadow is shifted to the right, so the bottom row is still bare 1 pixel in from the left
    // and dark from the third.
    EXPECT_NE(t.surface.get_pixel(box.x + 1, box.y + box.height), 0) << "shadow starts 3 pixels in";
    EXPECT_EQ(t.surface.get_pixel(box.x + 3, box.y + box.height), 0);
    EXPECT_EQ(t.surface.get_pixel(box.x + 10, box.y + 3), t.palette.panel) << "face in the panel colour";
}

// In the first case the text is the wider, in the second the title. The sizes are truncated after
// the sum: a width of 200 gives 1.1 * 200 + 10 = 230, and a line height of 15 gives 3.5 * 15 + 4 =
// 56.5, so 56.
TEST(MessageBox, IsSizedByTheWiderOfTitleAndText) {
    struct Case {
        const char* title;
        const char* text;
    };
    for (const Case& c : {Case{"INPUT OUT OF RANGE", "Embedding dimension must be greater than 1."},
                          Case{"A rather long title for a message", "Short."}}) {
        SCOPED_TRACE(c.title);
        OffscreenWorkbench t;
        // Widths depend on the current text style, so size 6 must be set before the two strings
        // are measured.
        t.surface.set_text_style(6);
        const int w = std::max(t.surface.text_width(c.title), t.surface.text_width(c.text));
        const BoxRect box = shell::message_box_rect(t.workbench, c.title, c.text);
        const int lh = t.layout.line_height;
        EXPECT_EQ(box.width, static_cast<int>(1.1 * w + 10));
        EXPECT_EQ(box.height, static_cast<int>(3.5 * lh + 4));
        EXPECT_EQ(box.x, (t.layout.max_x - box.width) / 2);
        EXPECT_EQ(box.y, (t.layout.max_y - box.height) / 2);

        // The frame exists only while the box waits for its key, so it is examined from the wait
        // callback. The flag proves that the callback ran; without it the test would pass with no
        // frame checked.
        bool looked = false;
        t.keys.on_wait = [&](int) {
            expect_frame_at(t, box);
            looked = true;
        };
        // The key is queued before the call, since message_box returns only once it has read one,
        // and that key is its result.
        t.keys.push("q");
        EXPECT_EQ(shell::message_box(t.workbench, c.title, c.text), 'q');
        EXPECT_TRUE(looked);
    }
}

// The patterned screen makes a pixel put back in the wrong place or colour visible, which a plain
// background would hide.
TEST(MessageBox, RestoresExactlyThePixelsItCoveredAndLeavesSize6) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    t.keys.push("y");
    t.keys.on_wait = [&](int) { EXPECT_NE(t.pixels(), before) << "the box is on screen while it waits"; };
    EXPECT_EQ(shell::message_box(t.workbench, "FILE ERROR:", "Cannot open LORENZ.DAT"), 'y');
    EXPECT_EQ(t.pixels(), before);
    EXPECT_EQ(t.surface.text_size(), 6);
}

// Everything a box draws while it is open, on a screen of every colour: the pixels
// that changed. They must all lie inside the box's rectangle, which is what closing
// puts back; a text sticking out stays behind on the screen.
struct DrawnOutside {
    int count = 0;
    // The column of the first stray pixel in row order, not the leftmost one; -1 while there is
    // none.
    int first_x = -1;
};

// Compares the screen with an earlier copy pixel by pixel. A pixel painted in the colour it
// already had cannot be noticed, so callers fill the screen with a pattern first.
DrawnOutside pixels_drawn_outside(const OffscreenWorkbench& t, const std::vector<std::uint8_t>& before,
                                  const BoxRect& box) {
    DrawnOutside outside;
    const auto now = t.pixels();
    // `max_x` is the last column, so a row holds one pixel more; with rows of 640, index 1290 is x
    // = 10, y = 2.
    const int width = t.layout.max_x + 1;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        // Both far edges count as inside, because the drop shadow lies at x + width and y +
        // height.
        const bool inside = x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height;
        if (now[i] != before[i] && !inside) {
            // The count is tested before it is raised, so only the first stray pixel sets
            // `first_x`.
            if (outside.count++ == 0) outside.first_x = x;
        }
    }
    return outside;
}

TEST(Dialogs, EveryBoxIsWideEnoughForEverythingItDrawsAndRestoresAll) {
    // Short prompts and titles, whose hint lines at size 4 are the widest texts.
    struct InputCase {
        const char* prompt;
        const char* proposed;
        int max_len;
    };
    // A name with its folder fills a box held to the screen, its field showing the end.
    const std::string long_name = "Runs/2026/" + std::string(46, 'W') + "/X.DAT";
    // The last name is 10 + 46 + 6 = 62 characters, just within its limit of 64. Its pointer stays
    // valid because the string outlives the loop.
    for (const InputCase& c : {InputCase{"Enter mean:", "0", 10}, InputCase{"Enter variance:", "1", 10},
                               InputCase{"N:", "", 1}, InputCase{"Enter data file name:", long_name.c_str(), 64}}) {
        SCOPED_TRACE(c.prompt);
        OffscreenWorkbench t;
        t.fill_with_pattern();
        const auto before = t.pixels();
        // The rectangle is worked out from the same arguments the box is opened with, before it
        // opens, so the callback can compare the drawing with it.
        const BoxRect box = shell::input_box_rect(t.workbench, c.prompt, c.proposed, c.max_len);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, t.layout.max_x) << "the box stays on the screen";
        t.keys.on_wait = [&](int) {
            const DrawnOutside outside = pixels_drawn_outside(t, before, box);
            EXPECT_EQ(outside.count, 0) << "first at x " << outside.first_x << ", box right edge "
                                        << box.x + box.width;
        };
        // Escape is the only key queued, so the box closes without any typing.
        t.keys.push("\x1b");
        std::string buffer = c.proposed;
        shell::input_text(t.workbench, c.prompt, buffer, c.max_len);
        // Comparing inside EXPECT_TRUE keeps the contents of two whole screens out of the failure
        // output.
        EXPECT_TRUE(t.pixels() == before) << "closing leaves nothing behind";
    }
    for (const char* title : {"A", "FILE ERROR:"}) {
        SCOPED_TRACE(title);
        OffscreenWorkbench t;
        t.fill_with_pattern();
        const auto before = t.pixels();
        const BoxRect box = shell::message_box_rect(t.workbench, title, "B");
        t.keys.on_wait = [&](int) { EXPECT_EQ(pixels_drawn_outside(t, before, box).count, 0); };
        t.keys.push("q");
        shell::message_box(t.workbench, title, "B");
        EXPECT_TRUE(t.pixels() == before);
    }
    // A status box does not wait for a key, so its drawing is checked directly between opening and
    // closing, without a callback.
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    shell::open_status_box(t.workbench, "A", "B");
    EXPECT_EQ(pixels_drawn_outside(t, before, shell::status_box_rect(t.workbench, "A", "B")).count, 0);
    shell::close_status_box(t.workbench, "A", "B");
    EXPECT_TRUE(t.pixels() == before);
}

TEST(StatusBox, StaysOpenUntilClosedThenRestores) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    shell::open_status_box(t.workbench, "Computing FFT", "One moment please.");

    // The expected width is measured at size 6, so the style is set again after the box has drawn
    // its own texts.
    t.surface.set_text_style(6);
    const int w = std::max(t.surface.text_width("Computing FFT"), t.surface.text_width("One moment please."));
    const BoxRect box = shell::status_box_rect(t.workbench, "Computing FFT", "One moment please.");
    // The factor is 1.25 here against 1.1 for a message box: a text 200 wide gives 260. The height
    // is whole-number arithmetic, 3 * 15 + 4 = 49 for a line height of 15.
    EXPECT_EQ(box.width, static_cast<int>(1.25 * w + 10));
    EXPECT_EQ(box.height, 3 * t.layout.line_height + 4);
    expect_frame_at(t, box);

    shell::close_status_box(t.workbench, "Computing FFT", "One moment please.");
    EXPECT_EQ(t.pixels(), before);
    // The saved area is present only while a status box is open, so closing must also empty it.
    EXPECT_FALSE(t.workbench.status_area.has_value());
}

TEST(StatusBox, ClosingWhatIsNotOpenChangesNothing) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    shell::close_status_box(t.workbench, "Computing FFT", "One moment please.");
    // The percent doubles as a command: -1 opens the progress box, 0 to 100 update it and 101
    // closes it. Closing with none open must draw nothing.
    shell::show_progress(t.workbench, 101);
    EXPECT_EQ(t.pixels(), before);
}

// If the second opening simply saved the screen as it stood, it would keep a picture of the first
// box and closing would bring that back. One close must return the screen from before both.
TEST(StatusBox, ASecondOpeningLosesNoPixels) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    shell::open_status_box(t.workbench, "First", "One moment please.");
    shell::open_status_box(t.workbench, "A second, wider status box", "One moment please.");
    shell::close_status_box(t.workbench, "A second, wider status box", "One moment please.");
    EXPECT_EQ(t.pixels(), before);
}

TEST(ProgressBox, StandsBelowTheCentreOverlappingTheStatusBoxBy8Pixels) {
    OffscreenWorkbench t;
    t.surface.set_text_style(6);
    const BoxRect progress = shell::progress_box_rect(t.workbench);
    const int lh = t.layout.line_height;
    // The width comes from the label alone, so the box keeps its size whatever number it shows.
    EXPECT_EQ(progress.width, 2 * t.surface.text_width("Completed:") + 10);
    EXPECT_EQ(progress.height, 3 * lh + 4);
    const BoxRect status = shell::status_box_rect(t.workbench, "Generating", "One moment please.");
    // With a line height of 15 both boxes are 49 high, so the progress box begins 49 - 8 = 41 rows
    // below the top of the status box.
    EXPECT_EQ(progress.y, status.y + status.height - 8) << "status and progress boxes have the same height";

    shell::show_progress(t.workbench, -1);
    expect_frame_at(t, progress);
    shell::show_progress(t.workbench, 101);
}

// The boxes close in the reverse order of their opening: the progress box saved pixels of the
// status box under it, and these must be back before the status box restores the screen.
TEST(ProgressBox, RestoresTheScreenAlsoOverAStatusBox) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();

    shell::open_status_box(t.workbench, "Generating surrogate", "One moment please.");
    const auto with_status = t.pixels();
    shell::show_progress(t.workbench, -1);
    for (double p : {0.0, 12.5, 37.8, 99.6, 100.0}) shell::show_progress(t.workbench, p);
    shell::show_progress(t.workbench, 101);
    EXPECT_EQ(t.pixels(), with_status) << "the status box is whole again under the progress box";
    shell::close_status_box(t.workbench, "Generating surrogate", "One moment please.");
    EXPECT_EQ(t.pixels(), before);
}

// The area where the progress box shows its number.
std::vector<int> number_area(OffscreenWorkbench& t) {
    // The area is placed relative to the box and leaves out the bar, so two benches can be
    // compared by their numbers even when their bars differ.
    const BoxRect box = shell::progress_box_rect(t.workbench);
    return t.region(box.x + 15, box.y + 8, box.x + box.width - 8, box.y + t.layout.line_height + 12);
}

// Each call uses a fresh bench and opens the box first, because an update without an open box
// draws nothing.
std::vector<int> number_shown_for(double percent) {
    OffscreenWorkbench t;
    shell::show_progress(t.workbench, -1);
    shell::show_progress(t.workbench, percent);
    return number_area(t);
}

// 37.8 + 0.3 = 38.1 shows 38, while 99.6 + 0.3 = 99.9 shows 99, where ordinary rounding would
// already claim 100.
TEST(ProgressBox, ShowsTheNumberOfPercentPlus0Point3Truncated) {
    EXPECT_EQ(shell::progress_number(37.8), 38);
    EXPECT_EQ(shell::progress_number(99.6), 99);
    EXPECT_EQ(shell::progress_number(100.0), 100);
    EXPECT_EQ(shell::progress_number(0.0), 0);

    // What is drawn is that number, and drawing a number first erases the old one.
    EXPECT_EQ(number_shown_for(37.8), number_shown_for(38));
    // The unequal pairs prove that the compared area really contains the number; an area that
    // missed it would make the equal pairs pass for any drawing.
    EXPECT_NE(number_shown_for(37.8), number_shown_for(37));
    EXPECT_EQ(number_shown_for(99.6), number_shown_for(99));
    EXPECT_NE(number_shown_for(99.6), number_shown_for(100));

    // Going from 100 down to 38 leaves a digit fewer, so remains of the longer number would show
    // beside the new one.
    OffscreenWorkbench t;
    shell::show_progress(t.workbench, -1);
    shell::show_progress(t.workbench, 100);
    shell::show_progress(t.workbench, 37.8);
    EXPECT_EQ(number_area(t), number_shown_for(38));
}

// Opening alone must already show what an explicit update to 0 shows.
TEST(ProgressBox, OpensWithZeroPercent) {
    OffscreenWorkbench opened;
    shell::show_progress(opened.workbench, -1);
    OffscreenWorkbench updated;
    shell::show_progress(updated.workbench, -1);
    shell::show_progress(updated.workbench, 0);
    EXPECT_EQ(number_area(opened), number_area(updated));
}

TEST(ProgressBox, BarGrowsToFillTheTroughAt100) {
    OffscreenWorkbench t;
    const BoxRect box = shell::progress_box_rect(t.workbench);
    // The middle one of the bar's five rows, which run from 18 to 14 pixels above the bottom of
    // the box.
    const int bar_row = box.y + box.height - 16;
    const int first = box.x + 17;
    // Reads the screen anew at each call and gives the columns of the bar colour from left to
    // right, so the front and back are the ends of the bar.
    auto yellow_columns = [&] {
        return t.columns_with_colour(box.x, bar_row, box.x + box.width, bar_row, shell::progress_bar_colour);
    };

    shell::show_progress(t.workbench, -1);
    EXPECT_TRUE(yellow_columns().empty());
    EXPECT_EQ(t.surface.get_pixel(first, bar_row), 0) << "black trough";

    shell::show_progress(t.workbench, 50);
    // The length is an offset from the first column: a box 236 wide gives (236 - 36) * 0.5 = 100,
    // and the bar covers 101 columns.
    const int half = shell::progress_bar_length(box.width, 50);
    EXPECT_EQ(half, static_cast<int>((box.width - 36) * 0.5));
    auto columns = yellow_columns();
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), first);
    EXPECT_EQ(columns.back(), first + half);

    shell::show_progress(t.workbench, 100);
    columns = yellow_columns();
    EXPECT_EQ(columns.back(), first + box.width - 36) << "a full bar of W - 36 pixels beyond its first column";
    // Both end columns are counted, so a length of W - 36 fills W - 35 columns; in a box 236 wide
    // that is 201 columns and, over five rows, 1005 pixels.
    EXPECT_EQ(static_cast<int>(columns.size()), box.width - 35);
    EXPECT_EQ(t.surface.get_pixel(first + box.width - 35, bar_row), t.palette.highlight)
        << "the full bar ends at the trough's inner edge";
    EXPECT_EQ(t.count_colour(box.x, box.y + box.height - 18, box.x + box.width, box.y + box.height - 14,
                             shell::progress_bar_colour),
              5 * (box.width - 35))
        << "the bar is 5 rows high";

    // A lower percent changes the number but leaves the bar already drawn, so the last column
    // stays where 100 put it.
    shell::show_progress(t.workbench, 10);
    EXPECT_EQ(yellow_columns().back(), first + box.width - 36) << "the bar never shrinks";
    shell::show_progress(t.workbench, 101);
}

TEST(ProgressBox, UpdatesWithoutAnOpenBoxDrawNothing) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    shell::show_progress(t.workbench, 50);
    EXPECT_EQ(t.pixels(), before);
}

}  // namespace
