// The information panel's texts: a readout wider than the panel is narrowed to fit
// whole, one that fits is drawn exactly as plain centred text.
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics/graphics_surface.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/surface_probe.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/view_geometry.h"

namespace {

// The tests count pixels of this colour, so the cleared panel must not contain it.
constexpr int ink = 15;

// The pixels of `text` at `size` drawn on an open screen, nothing clipped.
int unclipped_ink(const std::string& text, int size = 4) {
    // Narrowing moves the letters closer together without changing their pixels. An equal pixel
    // count therefore means that nothing was cut off, wherever the text stands.
    platform::GraphicsSurface scratch;
    scratch.set_text_style(size);
    scratch.set_colour(ink);
    scratch.out_text_xy(100, 100, text);
    return test_support::count_colour(scratch, 0, 0, scratch.max_x(), scratch.max_y(), ink);
}

struct PanelBench : test_support::OffscreenWorkbench {
    shell::ViewGeometry g = shell::view_geometry(layout);

    // Draws `text` as a value line of the cleared panel, in colour `ink`.
    void draw_value(const std::string& text) {
        // Text positions are relative to the panel while it is selected, and the ink is set after
        // the selection so that it is the colour in force. The viewport is reset last because the
        // pixels are read back in screen coordinates.
        shell::clear_panel(workbench, g.info_panel);
        shell::select_panel_text(workbench, true);
        surface.set_colour(ink);
        shell::out_panel_text(workbench, g, 20, text);
        shell::reset_viewport(workbench);
    }
    int panel_ink() const {
        const shell::ViewRect& r = g.info_panel;
        return count_colour(r.left, r.top, r.right, r.bottom, ink);
    }
};

TEST(PanelText, ReadoutsWiderThanThePanelAreDrawnWholeInsideIt) {
    PanelBench t;
    for (const std::string text : {"(109 samp. intervals)", "(999 samp. intervals)", "37.3% of initial slope",
                                   "-37.3% of initial slope"}) {
        SCOPED_TRACE(text);
        t.surface.set_text_style(4);
        // Guards the premise of the test: if a change of font or layout made the text fit, the
        // narrowing would no longer be exercised and the count would pass for nothing.
        ASSERT_GT(t.surface.text_width(text), t.g.info_width + 1) << "the case must not fit unnarrowed";
        t.draw_value(text);
        EXPECT_EQ(t.panel_ink(), unclipped_ink(text));
    }
    t.snapshot("panel_text_narrowed.png");
}

TEST(PanelText, ReadoutsTooWideEvenWithNarrowSpacesAreDrawnWholeOneSizeSmaller) {
    PanelBench t;
    for (const std::string text : {"(1234 samp. intervals)", "(32767 samp. intervals)"}) {
        SCOPED_TRACE(text);
        t.draw_value(text);
        // The expected count is taken at size 3, so both a clipped text and one left at size 4
        // would differ.
        EXPECT_EQ(t.panel_ink(), unclipped_ink(text, 3));
        EXPECT_EQ(t.surface.text_size(), 4) << "the panel's size is kept for the next line";
    }
    t.snapshot("panel_text_smaller.png");
}

TEST(PanelText, ATextThatFitsIsPlainCentredText) {
    PanelBench t;
    const shell::ViewRect& r = t.g.info_panel;
    for (const std::string text : {"0.698", "Freq. Resolution", "(11 samp. intervals)"}) {
        SCOPED_TRACE(text);
        t.draw_value(text);
        const std::vector<int> fitted = t.region(r.left, r.top, r.right, r.bottom);
        // The same line is drawn again by hand, centred on half the panel width. Whole regions are
        // compared here, not counts, so a shift by one pixel fails.
        shell::clear_panel(t.workbench, t.g.info_panel);
        shell::select_panel_text(t.workbench, true);
        t.surface.set_colour(ink);
        t.surface.out_text_xy(t.g.info_width / 2, 20, text);
        shell::reset_viewport(t.workbench);
        EXPECT_EQ(fitted, t.region(r.left, r.top, r.right, r.bottom));
    }
}

}  // namespace
