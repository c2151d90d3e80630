#include "vortelix/exponents/analysis_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/build_tree.h"
#include "tests/vortelix/exponents/view_fixture.h"
#include "vortelix/exponents/analysis_geometry.h"
#include "vortelix/exponents/analysis_session.h"
#include "vortelix/exponents/fit_line.h"

namespace exponents {
namespace {

using exponents_test::ViewFixture;

// n lines "%lf\n" of a curve that rises and then levels off, shifted by `offset`.
std::string divergence_text(int lines, double offset) {
    std::string text;
    char line[64];
    for (int t = 0; t < lines; ++t) {
        std::snprintf(line, sizeof line, "%lf\n", offset + 2.0 * std::tanh(t / 80.0));
        text += line;
    }
    return text;
}

// A DRIVANO-like correlation file: one zero line, ln C = slope * ln r + c up to 0,
// one zero line.
std::string correlation_text(double first, int valued, double slope) {
    std::string text;
    char line[64];
    const double last = first + 0.04 * valued;
    for (int i = 0; i <= valued + 1; ++i) {
        const double r = first + 0.04 * i;
        const double value = (i == 0 || i == valued + 1) ? 0.0 : std::min(slope * (r - last), -0.01);
        std::snprintf(line, sizeof line, "%lf\t%lf\n", r, value);
        text += line;
    }
    return text;
}

const AnalysisSession& open_session() {
    const AnalysisSession* session = open_analysis_session();
    if (!session) throw std::runtime_error("no analysis view is open");
    return *session;
}

TEST(ExponentView, EntryReadsPlotsAndSetsTheAnalysisTime) {
    ViewFixture f;
    f.folder.write("LORENZ.L01", divergence_text(301, -3.0));
    f.folder.write("LORENZ.L02", divergence_text(201, -2.0));
    bool probed = false;
    f.keys.probe([&] {
        const AnalysisSession& s = open_session();
        EXPECT_EQ(s.set.grid_points, 301);
        EXPECT_EQ(s.set.half_window, 15);
        EXPECT_EQ(s.view.left_cursor, 75);
        EXPECT_EQ(s.view.right_cursor, 150);
        EXPECT_EQ(s.view.cursor_step, 3);
        EXPECT_EQ(f.state.file_info.analysis_time, 300);
        // The slope shown is the fit between the cursors divided by the interval.
        const auto trace = s.set.trace(traces_graph, 0);
        const LineFit fit = fit_line(trace.subspan(75, 76));
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.4lg", fit.slope / 0.01);
        EXPECT_EQ(s.shown_readout.slope, expected);
        std::snprintf(expected, sizeof expected, "%.4lg", fit.goodness);
        EXPECT_EQ(s.shown_readout.goodness, expected);
        EXPECT_EQ(s.shown_readout.position, "0.75");
        probed = true;
    });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    EXPECT_TRUE(probed);
    EXPECT_TRUE(f.keys.finished());
    EXPECT_EQ(open_analysis_session(), nullptr);
}

TEST(ExponentView, MarkersOfTheShorterFileAreNeverDrawn) {
    ViewFixture f;
    f.folder.write("LORENZ.L01", divergence_text(301, -3.0));
    f.folder.write("LORENZ.L02", divergence_text(201, -2.0));
    const AnalysisGeometry g = analysis_geometry(f.layout);
    f.keys.probe([&] {
        // Trace 2 (third trace colour) ends at position 200; nothing of it lies
        // right of that, and nothing is drawn at the viewport's edge rows as a
        // marker would be.
        const double xs = static_cast<double>(g.viewport_width()) / 301;
        const int end_x = g.viewport.left + static_cast<int>(201 * xs) + 1;
        EXPECT_EQ(f.count_colour(end_x, g.viewport.top, g.viewport.right, g.viewport.bottom,
                                 f.palette.third_trace), 0);
        EXPECT_GT(f.count_colour(g.viewport.left, g.viewport.top, end_x, g.viewport.bottom,
                                 f.palette.third_trace), 100);
        EXPECT_GT(f.count_colour(end_x, g.viewport.top, g.viewport.right, g.viewport.bottom,
                                 f.palette.trace), 50);
        f.snapshot("exponent_view_offscreen_traces.png");
    });
    f.keys.push("G");
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.graph_type, slopes_graph);
        f.snapshot("exponent_view_offscreen_slopes.png");
    });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    EXPECT_TRUE(f.keys.finished());
}

TEST(ExponentView, CursorLinesAndTheirMoves) {
    ViewFixture f;
    f.folder.write("LORENZ.L01", divergence_text(301, -3.0));
    f.folder.write("LORENZ.L03", divergence_text(301, -2.0));
    const AnalysisGeometry g = analysis_geometry(f.layout);
    const double px = static_cast<double>(g.viewport_width()) / 301;
    auto column = [&](int position) { return g.viewport.left + static_cast<int>(position * px); };
    auto line_colour = [&](int position) {
        const int x = column(position);
        // A cursor line fills its column from the top of the viewport to the bottom.
        for (int c : {15, 7}) {
            if (f.count_colour(x, g.viewport.top, x, g.viewport.bottom, c) == g.viewport_height() + 1) return c;
        }
        return -1;
    };
    std::vector<int> picture_after_trace_change;
    f.keys.probe([&] {
        EXPECT_EQ(line_colour(75), 15);  // the selected (left) cursor is white
        EXPECT_EQ(line_colour(150), 7);  // the other light grey
    });
    f.keys.push("T");
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.trace, 1);
        picture_after_trace_change = f.region(g.graph_area.left, g.graph_area.top, g.graph_area.right,
                                              g.graph_area.bottom);
    });
    // Right and back: the picture must be the same, so the strip put back under
    // the moved cursor shows the new highlight, not the old one.
    f.keys.push("RL");
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.left_cursor, 75);
        EXPECT_EQ(f.region(g.graph_area.left, g.graph_area.top, g.graph_area.right, g.graph_area.bottom),
                  picture_after_trace_change);
    });
    f.keys.push("C");
    f.keys.probe([&] {
        EXPECT_EQ(line_colour(75), 7);
        EXPECT_EQ(line_colour(150), 15);
        EXPECT_EQ(open_session().shown_readout.intervals, "(150 intervals)");
    });
    f.keys.push("RRR");
    f.keys.probe([&] { EXPECT_EQ(open_session().view.right_cursor, 159); });
    f.keys.push("G");
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.right_cursor, 159);  // kept across the switch
        EXPECT_EQ(line_colour(159), 15);
    });
    f.keys.push("TT");  // two traces: back to the first
    f.keys.probe([&] { EXPECT_EQ(open_session().view.trace, 1); });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    EXPECT_TRUE(f.keys.finished());
}

// A cursor at grid position 0 would fall on the viewport's first column, right
// against the well's bevelled edge, where a line looks like part of the frame: it
// is drawn one column inside, with the well's black between it and the edge, and
// moving it away puts back the picture under it.
TEST(ExponentView, ACursorAtPositionZeroStandsApartFromTheFrame) {
    ViewFixture f;
    f.folder.write("LORENZ.L01", divergence_text(301, -3.0));
    const AnalysisGeometry g = analysis_geometry(f.layout);
    const int full_line = g.viewport_height() + 1;
    std::vector<int> picture_at_start;
    f.keys.probe([&] {
        picture_at_start = f.region(g.graph_area.left, g.graph_area.top, g.graph_area.right, g.graph_area.bottom);
    });
    f.keys.push(std::string(30, 'L'));
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.left_cursor, 0);
        EXPECT_EQ(f.count_colour(g.viewport.left + 1, g.viewport.top, g.viewport.left + 1, g.viewport.bottom, 15),
                  full_line)
            << "the selected cursor's white line, one column inside the well";
        EXPECT_LT(f.count_colour(g.viewport.left, g.viewport.top, g.viewport.left, g.viewport.bottom, 15), 5)
            << "the column against the edge keeps the well's picture";
    });
    f.keys.push(std::string(25, 'R'));
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.left_cursor, 75);
        EXPECT_EQ(f.region(g.graph_area.left, g.graph_area.top, g.graph_area.right, g.graph_area.bottom),
                  picture_at_start);
    });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    EXPECT_TRUE(f.keys.finished());
}

// A result file skipped by the search is named in a "FILE ERROR:" box; the view
// goes on with the files it could take.
TEST(DimensionView, ASkippedResultFileIsNamedInAFileErrorBox) {
    ViewFixture f;
    f.folder.write("LORENZ.C01", correlation_text(-6.0, 150, 1.0));
    f.folder.write("LORENZ.C02", "-6.0\n-5.96\n-5.92\n");
    f.record_screens();
    f.keys.push(" ");  // the box's key
    f.keys.probe([&] { EXPECT_EQ(open_session().set.file_count, 1); });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, dimension_view_kind);
    EXPECT_TRUE(f.keys.finished());
    EXPECT_TRUE(f.showed_message_box(0, "FILE ERROR:", "'LORENZ.C02' skipped: not two values on every line."));
}

// After Change Trace exactly one trace is highlighted: the screen is the one a fresh
// drawing of the same state gives (G twice draws the view anew), for both views,
// both graph types and every trace of a full cycle.
TEST(AnalysisView, ChangeTraceLeavesTheScreenOfAFreshDrawing) {
    struct Case {
        const char* what;
        const AnalysisViewKind& kind;
        bool slopes;
    };
    const Case cases[] = {{"exponent traces", exponent_view_kind, false},
                          {"exponent slopes", exponent_view_kind, true},
                          {"dimension traces", dimension_view_kind, false},
                          {"dimension slopes", dimension_view_kind, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewFixture f;
        for (int m = 1; m <= 3; ++m) {
            const std::string digits = "0" + std::to_string(m);
            f.folder.write("LORENZ.L" + digits, divergence_text(301, -3.5 + 0.5 * m));
            f.folder.write("LORENZ.C" + digits, correlation_text(-6.0, 150, 0.8 * m));
        }
        if (c.slopes) f.keys.push("G");
        // The probes run while the view reads its keys, after this loop: the screens
        // they keep must outlive it.
        std::vector<std::uint8_t> after_change[3];
        for (int change = 0; change < 3; ++change) {
            f.keys.push("T");
            f.keys.probe([&, change] { after_change[change] = f.pixels(); });
            f.keys.push("GG");
            f.keys.probe([&, change] {
                EXPECT_EQ(open_session().view.trace, (change + 1) % 3);
                EXPECT_TRUE(after_change[change] == f.pixels()) << "after change " << change + 1;
            });
        }
        f.keys.push("X");
        exponents_test::enter_view(f.workbench, c.kind);
        EXPECT_TRUE(f.keys.finished());
    }
}

TEST(ExponentView, OneFileKeepsItsTraceHighlighted) {
    ViewFixture f;
    f.folder.write("LORENZ.L04", divergence_text(50, 0.0));
    f.keys.push("TT");
    f.keys.probe([&] {
        EXPECT_EQ(open_session().view.trace, 0);
        EXPECT_EQ(open_session().view.cursor_step, 1);  // trunc(50 * 0.01 + 0.5)
    });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    EXPECT_TRUE(f.keys.finished());
}

struct RefusalCase {
    const char* what;
    const char* file_name;  // nullptr: no file
    const char* contents;
};

TEST(AnalysisView, NothingToShowLeavesOnlyExit) {
    const RefusalCase cases[] = {
        {"no result files", nullptr, ""},
        {"only empty divergence files", "LORENZ.L02", ""},
        {"a grid too short for a fit", "LORENZ.L02", "1.0\n2.0\n"},
        {"only a name that fails the name test", "LORENZ.LOG", "1\n2\n3\n4\n5\n"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ViewFixture f;
        if (c.file_name) f.folder.write(c.file_name, c.contents);
        f.state.file_info.analysis_time = 123;
        int message_box_pixels = 0;
        f.keys.probe([&] {
            // The message box stands in the middle of the screen.
            message_box_pixels = f.count_colour(250, 220, 390, 260, f.palette.panel);
        });
        f.keys.push(" ");  // answers the message box
        f.keys.probe([&] {
            const AnalysisSession& s = open_session();
            EXPECT_FALSE(s.view.loaded);
            for (const shell::MenuItem& item : s.menu.items) {
                EXPECT_EQ(item.state, item.hot_key == 'X' ? shell::ItemState::enabled : shell::ItemState::disabled)
                    << item.hot_key;
            }
        });
        f.keys.push("TCGLRx");  // all ignored but the last
        exponents_test::enter_view(f.workbench, exponent_view_kind);
        EXPECT_TRUE(f.keys.finished());
        EXPECT_GT(message_box_pixels, 1000);
        EXPECT_EQ(f.state.file_info.analysis_time, 123);
    }
}

TEST(AnalysisView, EveryEntryStartsAfresh) {
    ViewFixture f;
    f.keys.push(" X");  // no files: message, then leave
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    f.folder.write("LORENZ.L01", divergence_text(100, 0.0));
    f.keys.push("R");
    f.keys.probe([&] {
        const AnalysisSession& s = open_session();
        EXPECT_TRUE(s.view.loaded);
        EXPECT_EQ(s.view.left_cursor, 25 + 1);
        for (const shell::MenuItem& item : s.menu.items) EXPECT_EQ(item.state, shell::ItemState::enabled);
    });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, exponent_view_kind);
    EXPECT_TRUE(f.keys.finished());
}

TEST(DimensionView, CursorsAndSlopeInItsOwnScale) {
    ViewFixture f;
    f.state.file_info.analysis_time = 77;
    f.folder.write("LORENZ.C01", correlation_text(-6.0, 150, 1.0));
    f.folder.write("LORENZ.C02", correlation_text(-5.6, 140, 2.0));
    f.keys.probe([&] {
        const AnalysisSession& s = open_session();
        const int w = s.set.grid_points;
        EXPECT_EQ(s.set.half_window, 5);
        EXPECT_EQ(s.view.left_cursor, w / 2);
        EXPECT_EQ(s.view.right_cursor, 3 * w / 4);
        // The cursors stand inside the valued radii of the first file; one grid
        // position is 0.04 in ln r.
        const LineFit fit = fit_line(s.set.trace(traces_graph, 0).subspan(w / 2, 3 * w / 4 - w / 2 + 1));
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.4lg", fit.slope / correlation_grid_step);
        EXPECT_EQ(s.shown_readout.slope, expected);
        f.snapshot("dimension_view_offscreen_traces.png");
    });
    f.keys.push("GL");
    f.keys.probe([&] {
        const AnalysisSession& s = open_session();
        EXPECT_EQ(s.view.left_cursor, s.set.grid_points / 2 - s.view.cursor_step);
        f.snapshot("dimension_view_offscreen_slopes.png");
    });
    f.keys.push("X");
    exponents_test::enter_view(f.workbench, dimension_view_kind);
    EXPECT_TRUE(f.keys.finished());
    EXPECT_EQ(f.state.file_info.analysis_time, 77);  // only the exponent view sets it
}

}  // namespace
}  // namespace exponents

namespace exponents {
namespace {

// A clock whose wait inside the "READING ANALYSIS FILES:" box removes a result
// file: found by the search, it can no longer be opened when it is read.
class FileRemovingClock final : public platform::Clock {
public:
    explicit FileRemovingClock(std::string name) : name_(std::move(name)) {}
    std::int32_t ticks() override { return 0; }
    void delay_ms(int milliseconds) override {
        if (milliseconds == 2000 && ++status_pauses_ == 2) std::filesystem::remove(name_);
    }

private:
    std::string name_;
    int status_pauses_ = 0;
};

TEST(AnalysisViewDeathTest, AResultFileThatCannotBeOpenedEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string output = test_support::artifact_path("unopenable_result_file_stdout.txt");
    auto enter_with_vanishing_file = [&] {
        // The fatal stop prints on the text screen: standard output.
        if (!std::freopen(output.c_str(), "w", stdout)) std::exit(2);
        ViewFixture f;
        f.folder.write("LORENZ.L01", divergence_text(50, 0.0));
        f.folder.write("LORENZ.L02", divergence_text(50, 1.0));
        FileRemovingClock clock("LORENZ.L02");
        shell::Workbench workbench{f.surface, f.layout, f.palette, f.keys, f.speaker, clock, f.state};
        f.keys.push(" ");  // answers the message box
        exponents_test::enter_view(workbench, exponent_view_kind);
    };
    EXPECT_EXIT(enter_with_vanishing_file(), ::testing::ExitedWithCode(1), "");
    std::ifstream printed(output);
    const std::string text(std::istreambuf_iterator<char>(printed), {});
    EXPECT_EQ(text, "Unable to open data file 'LORENZ.L02'.\n\n");
}

}  // namespace
}  // namespace exponents

namespace exponents {
namespace {

TEST(AnalysisView, LeadingZerosAndAllZeroTracesAreNotDrawn) {
    // A divergence file whose first 50 values are exactly 0.
    {
        ViewFixture f;
        std::string text;
        for (int t = 0; t < 200; ++t) text += t < 50 ? "0.000000\n" : std::to_string(0.01 * t) + "\n";
        f.folder.write("LORENZ.L02", text);
        const AnalysisGeometry g = analysis_geometry(f.layout);
        f.keys.probe([&] {
            const double xs = static_cast<double>(g.viewport_width()) / 200;
            const int first_x = g.viewport.left + static_cast<int>(50 * xs);
            EXPECT_EQ(f.count_colour(g.viewport.left, g.viewport.top, first_x - 1, g.viewport.bottom, f.palette.trace), 0);
            EXPECT_GT(f.count_colour(first_x, g.viewport.top, g.viewport.right, g.viewport.bottom, f.palette.trace), 100);
        });
        f.keys.push("X");
        exponents_test::enter_view(f.workbench, exponent_view_kind);
        EXPECT_TRUE(f.keys.finished());
    }
    // DRIVANO's correlation file of a constant series: 600 lines of value 0.
    {
        ViewFixture f;
        std::string text;
        char line[64];
        for (int b = 0; b < 600; ++b) {
            std::snprintf(line, sizeof line, "%lf\t%lf\n", b * 0.04 - 12.0, 0.0);
            text += line;
        }
        f.folder.write("LORENZ.C03", text);
        const AnalysisGeometry g = analysis_geometry(f.layout);
        f.keys.probe([&] {
            EXPECT_EQ(f.count_colour(g.viewport.left, g.viewport.top, g.viewport.right, g.viewport.bottom,
                                     f.palette.trace), 0);
            // No position holds a value, so there is nothing to fit.
            EXPECT_EQ(open_session().shown_readout.slope, undefined_fit_text);
            EXPECT_EQ(open_session().shown_readout.goodness, undefined_fit_text);
        });
        f.keys.push("GX");
        exponents_test::enter_view(f.workbench, dimension_view_kind);
        EXPECT_TRUE(f.keys.finished());
    }
}

}  // namespace
}  // namespace exponents
