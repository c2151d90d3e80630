#include "vortelix/shell/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics_surface.h"

namespace {

using shell::ScreenLayout;

class LayoutOfTheFontInUse : public ::testing::Test {
protected:
    void SetUp() override {
        surface.open();
        surface.set_text_style(4);
        layout = shell::compute_screen_layout(surface);
    }
    // Bottom row of the key caps of a menu of `count` items.
    int last_key_bottom(int count) const {
        const int rows = static_cast<int>(0.5 * count + 0.5);
        return static_cast<int>((rows - 1) * 1.5 * layout.key_height + layout.menu_top) + layout.key_height + 1;
    }
    platform::GraphicsSurface surface;
    ScreenLayout layout;
};

TEST_F(LayoutOfTheFontInUse, HasTheValuesTheFontGives) {
    EXPECT_EQ(layout.max_x, 639);
    EXPECT_EQ(layout.max_y, 479);
    EXPECT_EQ(layout.line_height, 17);  // "Pp" 12 high at size 6
    EXPECT_EQ(layout.key_height, 19);
    EXPECT_EQ(layout.key_width, 29);  // "ABC" 25 wide at size 6
    EXPECT_EQ(layout.menu_top, 80);   // trunc(4.25 * 19)
    EXPECT_EQ(layout.panel_top, 479 - 3 * 19);
    EXPECT_EQ(layout.plot_left, 7);
    EXPECT_EQ(layout.plot_right, 639 - 7);
    EXPECT_EQ(layout.plot_top, 168);
    EXPECT_EQ(layout.plot_bottom, layout.panel_top - layout.key_height);
    EXPECT_EQ(shell::layout_margin(layout), 7);
    EXPECT_EQ(shell::work_area_top(layout), 78);
    EXPECT_EQ(shell::work_area_bottom(layout), layout.panel_top - 2);
}

TEST_F(LayoutOfTheFontInUse, LeavesTheFontAtSize6) { EXPECT_EQ(surface.text_size(), 6); }

// What the screen needs of the font: the title panel ends above the work area, the
// main menu of thirteen items above the file-info panel and the six-item sub-menus above
// the plot region, and every menu label fits in its column.
TEST_F(LayoutOfTheFontInUse, MenusAndPanelsFitTheScreen) {
    const int m = shell::layout_margin(layout);
    EXPECT_LT(static_cast<int>(m + 3.5 * layout.line_height + 1), shell::work_area_top(layout));
    EXPECT_LT(last_key_bottom(13), shell::work_area_bottom(layout));
    EXPECT_LT(last_key_bottom(6), layout.plot_top);
    EXPECT_LT(last_key_bottom(9), shell::work_area_bottom(layout));

    surface.set_text_style(6);
    const char* widest_labels[] = {"Generate Surrogate Data Set", "Estimate Reconstruct. Delay",
                                   "Phase-Randomized (Windowed)", "Superimpose Gaussian Noise",
                                   "Estimate Lyapunov Exponent"};
    for (const char* label : widest_labels) {
        const int first_column_end = layout.key_width / 4 + layout.key_width + 8 + surface.text_width(label);
        const int second_column_end = layout.max_x / 2 + first_column_end;
        EXPECT_LT(first_column_end, layout.max_x / 2) << label;
        EXPECT_LT(second_column_end, layout.max_x - m) << label;
    }
}

// The file-info panel places its texts at fixed x positions, with a "*" after some
// labels: every label must end before the next text, every "*" must stand just after
// its label, and the last line must stay inside the panel.
TEST_F(LayoutOfTheFontInUse, FileInfoTextsFitTheirFixedPositions) {
    surface.set_text_style(4);
    struct Fit {
        const char* label;
        int starts_at, next_text_at;
        bool marked;  // the next text is the label's "*"
    };
    const Fit fits[] = {{"Data File", 0, 95, false},
                        {"Series", 95, 165, false},
                        {"# Points", 165, 245, false},
                        {"Embedding Dimension", 245, 358, true},
                        {"Reconstruction Delay", 390, 508, true},
                        {"Mean Period", 540, 607, true},
                        {"Analysis Time (# sampling intervals):", 0, 210, true},
                        {"Sampling Rate (Hz):", 297, 405, true},
                        {"where applicable", 518, 639 - 2 * 7 - 8, false}};
    for (const Fit& f : fits) {
        const int end = f.starts_at + surface.text_width(f.label);
        EXPECT_LT(end, f.next_text_at - 1) << f.label;
        if (f.marked) {
            EXPECT_LE(f.next_text_at - end, 18) << f.label << ": its \"*\" stands apart";
        }
    }
    const int m = shell::layout_margin(layout);
    const int p = static_cast<int>(1.25 * surface.text_width("Pp"));
    const int y1 = static_cast<int>(layout.panel_top + 4 + 2.5 * p);
    const int where_applicable_last_row = y1 + 4 + surface.text_height("where applicable") - 1;
    EXPECT_LE(where_applicable_last_row, layout.max_y - m - 2);
}

TEST(LayoutForFont, ALargerOrSmallerFontMovesEverythingButPlotTop) {
    const ScreenLayout base = shell::layout_for_font(639, 479, 12, 25);
    for (auto [pp, abc] : {std::pair{8, 17}, {16, 33}}) {
        const ScreenLayout other = shell::layout_for_font(639, 479, pp, abc);
        const std::string what = "Pp " + std::to_string(pp) + ", ABC " + std::to_string(abc);
        EXPECT_EQ(other.plot_top, 168) << what;
        EXPECT_NE(other.line_height, base.line_height) << what;
        EXPECT_NE(other.key_height, base.key_height) << what;
        EXPECT_NE(other.key_width, base.key_width) << what;
        EXPECT_NE(other.menu_top, base.menu_top) << what;
        EXPECT_NE(other.panel_top, base.panel_top) << what;
        EXPECT_NE(other.plot_left, base.plot_left) << what;
        EXPECT_NE(other.plot_right, base.plot_right) << what;
        EXPECT_NE(other.plot_bottom, base.plot_bottom) << what;
        EXPECT_EQ(other.plot_right, 639 - other.key_width / 4) << what;
        EXPECT_EQ(other.plot_bottom, other.panel_top - other.key_height) << what;
    }
}

TEST(LayoutForFont, TruncatesTheProductsAndDividesAsIntegers) {
    // key_height 18: 4.25 * 18 = 76.5 -> 76; key_width 30: 30 / 4 = 7.
    const ScreenLayout l = shell::layout_for_font(639, 479, 11, 26);
    EXPECT_EQ(l.line_height, 16);
    EXPECT_EQ(l.key_height, 18);
    EXPECT_EQ(l.key_width, 30);
    EXPECT_EQ(l.menu_top, 76);
    EXPECT_EQ(l.panel_top, 425);
    EXPECT_EQ(l.plot_left, 7);
    EXPECT_EQ(l.plot_right, 632);
    EXPECT_EQ(l.plot_bottom, 407);
}

}  // namespace
