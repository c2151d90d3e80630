// The file-info record and its operations: names typed and shown, the no-file
// values, reset_file_state's menu states, set_points, and the panel drawing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_info_fixture.h"
#include "tests/support/file_info_text.h"
#include "vortelix/shell/file_info.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"

namespace {

using shell_testing::FileInfoBench;

// Follows a file's details from the typed name to the drawn panel. Typed names are split into root
// and extension and joined again; a record is then cleared to its no-file values, on its own and
// through reset_file_state, which also sets the item states of both menus and advances the series
// version. The state's file_info is the shared point: reset_file_state and set_points write it,
// draw_file_info reads it. Tests that need a state or a screen build their own FileInfoBench, so
// nothing set in one carries over to another.
TEST(FileInfoNames, TypedNamesSplitIntoRootAndExtension) {
    const struct {
        const char* typed;
        const char* root;
        const char* extension;
    } cases[] = {
        {"LORENZ.DAT", "LORENZ", "DAT"},
        {"A.B", "A", "B"},
        {"ROOT", "ROOT", ""},
        {"ROOT.", "ROOT", ""},
        {"ABCDEFGH.DAT", "ABCDEFGH", "DAT"},
        {"ABCDEFGHIJ.DAT", "ABCDEFGH", ""},  // no dot after the eighth character
        {"ABCDEFGHIJKL", "ABCDEFGH", ""},
        {"DATA.LONGER", "DATA", "LON"},
        {"A.B.C", "A", "B.C"},
        {".DAT", "", "DAT"},
        {"", "", ""},
        {"<NONE>....", "<NONE>", "..."},  // the no-file name proposed and kept
        {"lorenz.dat", "LORENZ", "DAT"},   // the file's own name is upper-cased
        // A folder is kept as typed in front of the root; the rules above apply to
        // the file's own name after the last '/'.
        {"sub/subf.dat", "sub/SUBF", "DAT"},
        {"./x.dat", "./X", "DAT"},
        {"Runs/2026/abcdefghij.dat", "Runs/2026/ABCDEFGH", ""},
        {"a.b/c.d", "a.b/C", "D"},
        {"data/", "data/", ""},
    };
    for (const auto& c : cases) {
        const shell::SplitName split = shell::split_file_name(c.typed);
        EXPECT_EQ(split.root, c.root) << c.typed;
        EXPECT_EQ(split.extension, c.extension) << c.typed;
    }
    EXPECT_EQ(shell::data_file_name("LORENZ", "DAT"), "LORENZ.DAT");
    // The dot is written even with an empty extension; splitting ROOT. gives ROOT and an empty
    // extension again.
    EXPECT_EQ(shell::data_file_name("ROOT", ""), "ROOT.");
}

TEST(FileInfoRecord, NoFileValuesKeepThePointsInFileAndThePreviousName) {
    shell::FileInfo info;
    info.root = info.previous_root = "OLD";
    info.extension = info.previous_extension = "DAT";
    info.series_count = 2;
    info.series_number = 2;
    info.points_in_file = 500;
    info.points = 400;
    info.sampling_rate = 25.0;
    info.sampling_interval = 0.04;
    info.embedding_dimension = 4;
    info.reconstruction_delay = 5;
    info.mean_period = 6;
    info.analysis_time = 7;
    shell::clear_file_info(info);
    // One line of text covers every field set above, so a field that is not reset shows up here:
    // points falls from 400 to 0 while points_in_file stays at 500.
    EXPECT_EQ(test_support::file_info_text(info),
              "<NONE>.... (series of OLD.DAT) 0 of 0, N 0 of 500, m 0, J 0, mp 0, T 0, 1 Hz, 1 s");
}

// One letter an item, in table order: e enabled, p pressed, d disabled.
std::string states(const shell::MenuTable& table) {
    std::string letters;
    // The state's numeric value indexes the string, so the letters rely on enabled, pressed and
    // disabled being 0, 1 and 2; a reordered ItemState would mislabel the results.
    for (const auto& item : table.items) letters += "epd"[static_cast<int>(item.state)];
    return letters;
}

// The first checks run before any reset_file_state call here, so they pin the state a new bench
// starts in; only then is the loaded state asked for.
TEST(ResetFileState, NoFileLeavesOnlyTheFileIndependentItems) {
    FileInfoBench t;
    // Main menu: F G U T P S R L D N I O X; Set File Info: F N P E R M A S X.
    EXPECT_EQ(states(t.state.main_menu), "eedddddddddde")
        << "Other Features is enabled in its table but not without a file";
    EXPECT_EQ(states(t.state.file_info_menu), "eddddddde");
    EXPECT_EQ(t.state.file_info.root, "<NONE>");
    EXPECT_EQ(t.state.file_info.series_number, 0);

    shell::reset_file_state(t.state, shell::FileState::loaded);
    EXPECT_EQ(states(t.state.main_menu), "eeeeeeeeeedee")
        << "Filter Time Series is never enabled";
    EXPECT_EQ(states(t.state.file_info_menu), "eeeeeeeee");
}

// The rule of every declaration, on a one-item table in place of each menu: an
// item left to its feature keeps the state it had, pressed or disabled.
TEST(ResetFileState, EachItemTakesTheStateItsAvailabilityDeclares) {
    using shell::Availability;
    using shell::ItemState;
    const struct {
        const char* name;
        Availability availability;
        ItemState before;
        ItemState without_series;
        ItemState with_series;
    } cases[] = {
        {"always", Availability::always, ItemState::disabled, ItemState::enabled, ItemState::enabled},
        {"with_series", Availability::with_series, ItemState::enabled, ItemState::disabled, ItemState::enabled},
        {"with_series", Availability::with_series, ItemState::pressed, ItemState::disabled, ItemState::enabled},
        {"never", Availability::never, ItemState::enabled, ItemState::disabled, ItemState::disabled},
        {"by_its_feature", Availability::by_its_feature, ItemState::pressed, ItemState::pressed, ItemState::pressed},
        {"by_its_feature", Availability::by_its_feature, ItemState::disabled, ItemState::disabled, ItemState::disabled},
    };
    for (const auto& c : cases) {
        for (shell::FileState file_state : {shell::FileState::none, shell::FileState::loaded}) {
            SCOPED_TRACE(std::string(c.name) + (file_state == shell::FileState::none ? ", no series" : ", a series"));
            // A new bench for each file state, because the rows start from c.before: after a reset
            // without a series the with_series item would already be disabled, and the loaded run
            // would no longer start from enabled or pressed.
            FileInfoBench t;
            for (shell::MenuTable* table : {&t.state.main_menu, &t.state.file_info_menu}) {
                table->items = {{'K', "~K~ey", c.before, {}, c.availability}};
            }
            shell::reset_file_state(t.state, file_state);
            const ItemState expected = file_state == shell::FileState::none ? c.without_series : c.with_series;
            EXPECT_EQ(t.state.main_menu.items[0].state, expected);
            EXPECT_EQ(t.state.file_info_menu.items[0].state, expected);
        }
    }
}

TEST(ResetFileState, AdvancesTheSeriesVersionInBothStates) {
    for (shell::FileState state : {shell::FileState::none, shell::FileState::loaded}) {
        FileInfoBench t;
        t.state.file_info.root = "KEPT";
        // A copy, not a reference, so that it still holds the old numbers after the reset.
        const shell::InputVersions before = t.state.versions;
        shell::reset_file_state(t.state, state);
        // Only a difference is asked for; the size of the step is left open.
        EXPECT_NE(t.state.versions.series, before.series);
        EXPECT_EQ(t.state.versions.embedding_dimension, before.embedding_dimension) << "no parameter's version";
        EXPECT_EQ(t.state.file_info.root, state == shell::FileState::none ? "<NONE>" : "KEPT")
            << "only the no-file state clears the file info";
    }
}

TEST(SetPoints, OnlyAChangeAdvancesTheSeriesVersion) {
    FileInfoBench t;
    t.state.file_info.points = 1000;
    const std::uint32_t before = t.state.versions.series;
    // The points already are 1000, so this call must leave the version alone; 900 below is a real
    // change and must move it.
    shell::set_points(t.state, 1000);
    EXPECT_EQ(t.state.versions.series, before);

    shell::set_points(t.state, 900);
    EXPECT_EQ(t.state.file_info.points, 900);
    EXPECT_NE(t.state.versions.series, before);
}

TEST(FileInfoPanel, FrameIsEtchedAroundThePanel) {
    FileInfoBench t;
    shell::draw_file_info(t.workbench, shell::PanelPart::frame);
    const int m = t.layout.key_width / 4;
    const int top = t.layout.panel_top, right = t.layout.max_x - m, bottom = t.layout.max_y - m;
    // Half-way down the panel, away from the corners where the horizontal edges would be hit
    // instead; column 200 does the same for the top and bottom edges.
    const int middle_y = (top + bottom) / 2;
    EXPECT_EQ(t.surface.get_pixel(m - 1, middle_y), t.palette.highlight) << "outer bevel: light left";
    EXPECT_EQ(t.surface.get_pixel(m, middle_y), t.palette.shadow) << "inner bevel: dark left";
    EXPECT_EQ(t.surface.get_pixel(right + 1, middle_y), t.palette.shadow) << "outer bevel: dark right";
    EXPECT_EQ(t.surface.get_pixel(right, middle_y), t.palette.highlight) << "inner bevel: light right";
    EXPECT_EQ(t.surface.get_pixel(200, top - 1), t.palette.highlight);
    EXPECT_EQ(t.surface.get_pixel(200, top), t.palette.shadow);
    EXPECT_EQ(t.surface.get_pixel(200, bottom + 1), t.palette.shadow);
    EXPECT_EQ(t.surface.get_pixel(200, bottom), t.palette.highlight);
}

TEST(FileInfoPanel, ContentsStayInsideTheFrameAndFollowTheValues) {
    FileInfoBench t;
    // With a pattern underneath, a pixel left unpainted in the face can show up in the colour sum
    // below, and a pixel painted above the face in the region comparison.
    t.fill_with_pattern();
    const int m = t.layout.key_width / 4;
    const auto outside_before = t.region(0, 0, t.layout.max_x, t.layout.panel_top + 1);
    // A size other than 6, so that the check for 6 shows the drawing selects it itself.
    t.surface.set_text_style(4);
    shell::draw_file_info(t.workbench, shell::PanelPart::contents);

    EXPECT_EQ(t.region(0, 0, t.layout.max_x, t.layout.panel_top + 1), outside_before) << "nothing above the face";
    EXPECT_EQ(t.surface.text_size(), 6) << "size 6 is selected again";
    const int x1 = m + 2, y1 = t.layout.panel_top + 2, x2 = t.layout.max_x - m - 2, y2 = t.layout.max_y - m - 2;
    // Both ends of each range belong to the face, hence the + 1: columns 10 to 12 are 3 columns.
    const int face = (x2 - x1 + 1) * (y2 - y1 + 1);
    const int panel = t.count_colour(x1, y1, x2, y2, t.palette.panel);
    const int values = t.count_colour(x1, y1, x2, y2, t.palette.value);
    const int labels = t.count_colour(x1, y1, x2, y2, t.palette.label);
    EXPECT_EQ(panel + values + labels, face) << "the face holds only panel, label and value colours";
    EXPECT_GT(values, 0);
    EXPECT_GT(labels, 0);

    // The same contents drawn again give the same pixels; another rate gives others,
    // and only in the values.
    const auto first = t.region(x1, y1, x2, y2);
    shell::draw_file_info(t.workbench, shell::PanelPart::contents);
    EXPECT_EQ(t.region(x1, y1, x2, y2), first);
    // Written directly into the state, with no call to announce it, so the next drawing has to
    // read the record afresh.
    t.state.file_info.sampling_rate = 2.5;
    shell::draw_file_info(t.workbench, shell::PanelPart::contents);
    EXPECT_NE(t.region(x1, y1, x2, y2), first);
    EXPECT_EQ(t.count_colour(x1, y1, x2, y2, t.palette.label), labels);
}

}  // namespace
