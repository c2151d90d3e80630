// The Set File Info items driven as a user would, on the offscreen surface: the
// prompts they show, the range test of every number item with its message, the
// side effects on the cached results, and loading and reloading data files with
// every failure path.
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_info_fixture.h"
#include "common/data_file.h"
#include "tests/support/build_tree.h"
#include "tests/support/file_info_text.h"
#include "tests/support/refused_allocations.h"
#include "platform/graphics/png_snapshot.h"
#include "vortelix/shell/dialog_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/palette.h"
#include "platform/graphics/graphics_surface.h"

namespace {

using shell_testing::FileInfoBench;
using shell_testing::table_text;

// Title of the box for a refused number. Failures with a data file use "FILE ERROR:" instead.
constexpr const char* out_of_range = "INPUT OUT OF RANGE";

// A bench with a loaded file of 1000 rows of two columns.
struct LoadedBench : FileInfoBench {
    // The load sets the starting values that the tables below rely on: embedding dimension 3,
    // reconstruction delay 1, and 1000 / 10 = 100 for both the mean period and the analysis time,
    // at 1 Hz.
    LoadedBench() {
        folder.write("TEST.DAT", table_text(1000, 2));
        load("TEST.DAT");
    }
};

// One entry typed into one item, with what must be shown and what must be stored afterwards.
struct NumberCase {
    const char* what;
    char key;
    const char* prompt;
    // The length limit that the input box is expected to be opened with.
    int max_len;
    // Includes the closing key, Enter or Esc, but not the key that dismisses a message box.
    std::string typed;
    int (*field)(const shell::FileInfo&);  // the field the item sets
    // For a refused or cancelled entry this is the value from before, which the loaded file set.
    int expected;                // the field afterwards
    // Null also covers Esc and a lone Enter, which keep the value without any message.
    const char* failure;         // the message shown, or null when accepted
};

TEST(SetFileInfoItems, EveryNumberItemTestsTheWholeTypedValue) {
    using shell::FileInfo;
    // The lambdas capture nothing, so they convert to the plain function pointer in the table. The
    // explicit return type makes them match it whatever integer type the field has.
    const auto embedding_dimension = [](const FileInfo& i) -> int { return i.embedding_dimension; };
    const auto points_in_use = [](const FileInfo& i) -> int { return i.points; };
    const auto reconstruction_delay = [](const FileInfo& i) -> int { return i.reconstruction_delay; };
    const auto mean_period = [](const FileInfo& i) -> int { return i.mean_period; };
    const auto analysis_time = [](const FileInfo& i) -> int { return i.analysis_time; };
    const char* dimension = "Embedding dimension must be greater than 1.";
    const char* points = "Number of data points unchanged.";
    const char* delay = "Reconstruction delay must be greater than 0.";
    const char* period = "Mean period must be greater than 1.";
    const char* analysis = "Analysis time must be greater than 1.";
    // Refusal is judged on the converted number: "ab" becomes 0 and fails the test for more than
    // 1, while "12x4" becomes 12 and " +50" becomes 50, and both are accepted. The upper limit for
    // the points is the file's length, so 1000 is the largest and 1001 is refused.
    const NumberCase cases[] = {
        {"m of 1", 'E', "Enter embedding dimension:", 3, "1\r",
         embedding_dimension, 3, dimension},
        {"m of 0", 'E', "Enter embedding dimension:", 3, "0\r",
         embedding_dimension, 3, dimension},
        {"m of 999 has no upper limit", 'E', "Enter embedding dimension:", 3, "999\r",
         embedding_dimension, 999, nullptr},
        {"letters convert to 0", 'E', "Enter embedding dimension:", 3, "ab\r",
         embedding_dimension, 3, dimension},
        {"Esc keeps m", 'E', "Enter embedding dimension:", 3, "7\x1b",
         embedding_dimension, 3, nullptr},
        {"Enter alone keeps m", 'E', "Enter embedding dimension:", 3, "\r",
         embedding_dimension, 3, nullptr},
        {"70000 points of 1000 is out of range, not wrapped", 'P',
         "Enter number of data points (2-1000):", 5, "70000\r", points_in_use, 1000, points},
        {"1001 points of 1000", 'P', "Enter number of data points (2-1000):", 5, "1001\r",
         points_in_use, 1000, points},
        {"1 point", 'P', "Enter number of data points (2-1000):", 5, "1\r", points_in_use,
         1000, points},
        {"2 points", 'P', "Enter number of data points (2-1000):", 5, "2\r", points_in_use, 2,
         nullptr},
        {"a sign and leading blanks are allowed", 'P', "Enter number of data points (2-1000):", 5,
         " +50\r", points_in_use, 50, nullptr},
        {"digits up to the first other character", 'P',
         "Enter number of data points (2-1000):", 5, "12x4\r", points_in_use, 12, nullptr},
        {"J of 0", 'R', "Enter reconstruction delay (# sampling intervals):", 4, "0\r",
         reconstruction_delay, 1, delay},
        {"J of -5", 'R', "Enter reconstruction delay (# sampling intervals):", 4,
         "-5\r", reconstruction_delay, 1, delay},
        {"J of 9999", 'R', "Enter reconstruction delay (# sampling intervals):", 4,
         "9999\r", reconstruction_delay, 9999, nullptr},
        {"mean period 1", 'M', "Enter mean period or related quantity:", 4, "1\r",
         mean_period, 100, period},
        {"mean period 2", 'M', "Enter mean period or related quantity:", 4, "2\r",
         mean_period, 2, nullptr},
        {"analysis time 1", 'A', "Enter analysis time (# sampling intervals):", 4, "1\r",
         analysis_time, 100, analysis},
        {"analysis time 300", 'A', "Enter analysis time (# sampling intervals):", 4, "300\r",
         analysis_time, 300, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench for each case, since an accepted value would otherwise be the starting value
        // of the next one.
        LoadedBench t;
        // Read before the item runs, because the prompt must propose the old value and the field
        // may have changed afterwards.
        const int before = c.field(t.state.file_info);
        // A refusal opens a message box that takes one more key, supplied by the extra space.
        t.choose(c.key, c.failure ? c.typed + " " : c.typed);
        EXPECT_EQ(c.field(t.state.file_info), c.expected);
        EXPECT_TRUE(t.showed_input_box(0, c.prompt, std::to_string(before), c.max_len))
            << "the prompt proposes the current value";
        if (c.failure) {
            // One screen is kept per awaited key, so the box is on the screen after the typed
            // ones. For "0\r" screens 0 and 1 show the dialog and screen 2 the box.
            EXPECT_TRUE(t.showed_message_box(c.typed.size(), out_of_range, c.failure));
        } else {
            // One screen more than typed keys would mean that something else had waited for a key.
            EXPECT_EQ(t.screens.size(), c.typed.size()) << "no message box";
        }
    }
}

TEST(SetFileInfoItems, SamplingRateAboveZeroAndFinite) {
    // "1e999" lies beyond the largest double. "1e-320" can still be held, as a subnormal number,
    // but its reciprocal 1e320 cannot, so the sampling interval would be infinite. "abc" converts
    // to 0 and gets the message for values not above 0.
    struct RateCase {
        std::string typed;
        double expected;
        const char* failure;
    } cases[] = {
        {"2.5\r", 2.5, nullptr},
        {"0\r", 1.0, "Sampling rate must be greater than 0."},
        {"-4\r", 1.0, "Sampling rate must be greater than 0."},
        {"abc\r", 1.0, "Sampling rate must be greater than 0."},
        {"1e999\r", 1.0, "Sampling rate is out of range."},
        {"1e-320\r", 1.0, "Sampling rate is out of range."},
        {"\x1b", 1.0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        LoadedBench t;
        t.choose('S', c.failure ? c.typed + " " : c.typed);
        EXPECT_EQ(t.state.file_info.sampling_rate, c.expected);
        // Rate and interval must stay reciprocal in the refused cases too. There the rate remains
        // 1, while 2.5 Hz gives 0.4 s.
        EXPECT_EQ(t.state.file_info.sampling_interval, 1.0 / c.expected);
        EXPECT_TRUE(t.showed_input_box(0, "Enter sampling rate (Hz):", "1", 10));
        if (c.failure) {
            EXPECT_TRUE(t.showed_message_box(c.typed.size(), out_of_range, c.failure));
        }
    }
}

// Every number item proposes its current value whole, however long, so that Enter
// alone keeps it: the longest values of every item, the proposal drawn inside its
// field.
TEST(SetFileInfoItems, EnterKeepsTheLongestValueOfEveryItem) {
    using shell::FileInfo;
    struct LongCase {
        const char* what;
        char key;
        void (*set)(FileInfo&);
        const char* prompt;
        const char* proposed;
        // Limits what can be typed, not what is proposed: 32767 is shown whole in an item that
        // takes 3 characters.
        int max_len;
    };
    const LongCase cases[] = {
        {"series number of 1200 series", 'N',
         [](FileInfo& i) { i.series_count = i.series_number = 1200; }, "Enter time series number (1-1200):", "1200", 3},
        {"all of 32767 points", 'P',
         [](FileInfo& i) { i.points_in_file = i.points = 32767; }, "Enter number of data points (2-32767):", "32767", 5},
        {"embedding dimension", 'E', [](FileInfo& i) { i.embedding_dimension = 32767; },
         "Enter embedding dimension:", "32767", 3},
        {"reconstruction delay", 'R', [](FileInfo& i) { i.reconstruction_delay = 32767; },
         "Enter reconstruction delay (# sampling intervals):", "32767", 4},
        {"mean period", 'M', [](FileInfo& i) { i.mean_period = 32767; },
         "Enter mean period or related quantity:", "32767", 4},
        {"analysis time", 'A', [](FileInfo& i) { i.analysis_time = 32767; },
         "Enter analysis time (# sampling intervals):", "32767", 4},
        {"sampling rate of 1.23457e+09 Hz", 'S', [](FileInfo& i) { i.sampling_rate = 1.23457e+09; },
         "Enter sampling rate (Hz):", "1.23457e+09", 10},
        {"sampling rate of 1.23457e-05 Hz", 'S', [](FileInfo& i) { i.sampling_rate = 1.23457e-05; },
         "Enter sampling rate (Hz):", "1.23457e-05", 10},
        {"the largest sampling rate", 'S', [](FileInfo& i) { i.sampling_rate = 1.79769e+308; },
         "Enter sampling rate (Hz):", "1.79769e+308", 10},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedBench t;
        // The values are put straight into the state and need not agree with the loaded file. A
        // lone Enter keeps the series number without a reload, so the 1200 series are never looked
        // for in a file of two columns.
        c.set(t.state.file_info);
        // Setting the rate directly leaves the interval behind, so it is brought into line by
        // hand. Even for the largest rate the result is a nonzero subnormal number.
        t.state.file_info.sampling_interval = 1.0 / t.state.file_info.sampling_rate;
        // Copied after the long value is set, so the comparisons below are with that value and not
        // with the loaded one.
        const FileInfo before = t.state.file_info;
        t.choose(c.key, "\r");
        EXPECT_EQ(t.state.file_info.series_number, before.series_number);
        EXPECT_EQ(t.state.file_info.points, before.points);
        EXPECT_EQ(t.state.file_info.embedding_dimension, before.embedding_dimension);
        EXPECT_EQ(t.state.file_info.reconstruction_delay, before.reconstruction_delay);
        EXPECT_EQ(t.state.file_info.mean_period, before.mean_period);
        EXPECT_EQ(t.state.file_info.analysis_time, before.analysis_time);
        // The rates have six significant digits, as in the proposed text, so the comparison can be
        // exact even if the text is converted back.
        EXPECT_EQ(t.state.file_info.sampling_rate, before.sampling_rate);
        // Stops the case here if the dialog was not as expected, since the pixel counts below
        // would then describe another box.
        ASSERT_TRUE(t.showed_input_box(0, c.prompt, c.proposed, c.max_len));

        // The proposal's white pixels all lie inside the field's sunken edges.
        const shell::BoxRect box = shell::input_box_rect(t.workbench, c.prompt, c.proposed, c.max_len);
        const shell::FieldRect field = shell::input_field_rect(t.workbench, box);
        // The first screen shows the proposal before a key is taken. It holds one byte per pixel
        // in rows of 640, hence the index y * 640 + x.
        const std::vector<std::uint8_t>& screen = t.screens[0];
        // The difference of the two counts is what is white on the edges. The expected number
        // starts from two rows of width + 1 and two columns of height + 1 pixels, less the 4
        // pixels of the corner that both contain.
        int white_inside = 0, white_in_box = 0;
        for (int y = field.y; y <= field.y + field.height; ++y) {
            // The columns run over the whole box while the rows cover the field alone, so a
            // proposal that spills out sideways is counted but the prompt on other rows is not.
            for (int x = box.x; x <= box.x + box.width; ++x) {
                if (screen[y * 640 + x] != shell::input_text_colour) continue;
                // The strict comparisons leave out two pixels on each side. With a field starting
                // at x = 100, the first column counted as inside is 102.
                const bool inside = x > field.x + 1 && x < field.x + field.width - 1 && y > field.y + 1 &&
                                    y < field.y + field.height - 1;
                ++white_in_box;
                white_inside += inside;
            }
        }
        // The width measured below depends on the current text size, so it is set again first.
        t.surface.set_text_style(6);
        EXPECT_GT(white_inside, 0);
        // Only the field's light edge (its bottom and right, two pixels wide) is
        // white outside the text.
        EXPECT_EQ(white_in_box - white_inside, 2 * (field.width + 1) + 2 * (field.height + 1) - 4 - 2)
            << "white outside the field";
        // The text starts 10 pixels inside the field and is measured in bold. Its end must stay
        // clear of the right edge.
        EXPECT_LT(field.x + 10 + t.surface.text_width(c.proposed, platform::TextWeight::bold), field.x + field.width - 1);
    }
}

TEST(SetFileInfoItems, SamplingRateSetsTheIntervalAndAdvancesOnlyItsVersion) {
    LoadedBench t;
    // Moves the rate off its starting value first, so that the snapshot belongs to a rate set
    // through the item.
    t.choose('S', "4\r");
    shell::InputVersions before = t.state.versions;
    t.choose('S', "8\r");
    // 1 / 8 is exact in binary, so no tolerance is needed.
    EXPECT_EQ(t.state.file_info.sampling_interval, 0.125);
    EXPECT_NE(t.state.versions.sampling_rate, before.sampling_rate);
    EXPECT_EQ(t.state.versions.series, before.series) << "the series stays";

    before = t.state.versions;
    // Enter on an unchanged value must not advance the version, as that would mark results made
    // with the same rate as outdated.
    t.choose('S', "\r");  // the same rate again
    EXPECT_EQ(t.state.versions.sampling_rate, before.sampling_rate);
    EXPECT_TRUE(t.showed_input_box(0, "Enter sampling rate (Hz):", "8", 10));
}

TEST(SetFileInfoItems, ItemKeyStaysPressedWhileItsDialogIsOpen) {
    LoadedBench t;
    // Starts as a state that the test does not expect, so the check also fails if the hook never
    // runs.
    shell::ItemState state_during = shell::ItemState::disabled;
    // The hook runs while a key is awaited, which is the only time the test can look at the menu
    // with the dialog open. The last wait is the one that counts.
    t.keys.on_wait = [&](int) { state_during = t.state.file_info_menu.items[3].state; };
    t.choose('E', "4\r");
    EXPECT_EQ(state_during, shell::ItemState::pressed);
    EXPECT_EQ(t.state.file_info_menu.items[3].state, shell::ItemState::enabled);
}

TEST(FileNameItem, LoadsANewFileAndResetsItsParameters) {
    FileInfoBench t;
    t.folder.write("SMALL.DAT", table_text(15, 3));
    t.choose('F', "small.dat\r");

    // The proposed name is the root, a dot and the extension. With no file these are "<NONE>" and
    // "...", which gives four dots.
    EXPECT_TRUE(t.showed_input_box(0, "Enter data file name:", "<NONE>....", 64));
    // The mean period and the analysis time are N / 10 for N = 15.
    EXPECT_EQ(test_support::file_info_text(t.state.file_info),
              "SMALL.DAT (series of SMALL.DAT) 1 of 3, N 15 of 15, m 3, J 1, mp 1, T 1, 1 Hz, 1 s");
    ASSERT_EQ(t.state.series.size(), 15u);
    // The first column of the made table holds the row numbers, so the last of 15 rows is 15.
    EXPECT_EQ(t.state.series[0], 1.0);
    EXPECT_EQ(t.state.series[14], 15.0);

    for (const auto& item : t.state.file_info_menu.items) EXPECT_EQ(item.state, shell::ItemState::enabled) << item.label;
    for (const auto& item : t.state.main_menu.items) {
        EXPECT_EQ(item.state, item.hot_key == 'I' ? shell::ItemState::disabled : shell::ItemState::enabled) << item.label;
    }
}

TEST(FileNameItem, LoadsEveryShapeOfTableTheFormatAllows) {
    // The first line fixes the number of series, and after it the values count as one stream
    // whatever the line breaks. "1 2", "3", "4 5 6" is thus read as the rows 1 2, 3 4 and 5 6,
    // whose first column is 1, 3, 5. Of ten values in three series the tenth is dropped. A value
    // converts up to its first unfit character, so "x" gives 0 and "1.5e3y" gives 1500.
    const struct {
        const char* what;
        std::string contents;
        int series_count;
        std::vector<double> first_column;
    } cases[] = {
        {"rows spread over lines", "1 2\n3\n4 5 6\n", 2, {1, 3, 5}},
        {"a token left over", "1 2 3\n4 5 6\n7 8 9\n10\n", 3, {1, 4, 7}},
        {"carriage-return line ends", "1.5\t9\r\n2.5\t9\r\n", 2, {1.5, 2.5}},
        {"Ctrl-Z ends the data", "7\n8\n\x1a" "9\n10\n", 1, {7, 8}},
        {"no line end at the end", "4\n5", 1, {4, 5}},
        {"blank lines and leading blanks", "  1  2\n\n\n 3\t4\n", 2, {1, 3}},
        {"values that are no numbers", "x 1\n1.5e3y 2\n", 2, {0.0, 1500.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileInfoBench t;
        t.folder.write("SHAPE.DAT", c.contents);
        t.load("SHAPE.DAT");
        EXPECT_EQ(t.state.file_info.series_count, c.series_count);
        EXPECT_EQ(t.state.file_info.points, static_cast<int>(c.first_column.size()));
        EXPECT_EQ(t.state.series, c.first_column);
    }
}

TEST(FileNameItem, LoadsAMillionRowsOfThreeColumns) {
    FileInfoBench t;
    // A million rows exceed what a 16-bit count can hold, and so do the mean period and analysis
    // time of 100000 derived from them.
    std::vector<double> x(1000000), y(x.size()), z(x.size());
    for (std::size_t j = 0; j < x.size(); ++j) {
        // Halves up to 499999.5 and the whole numbers in y have short exact decimal forms, so both
        // columns can be compared exactly after the trip through text. The reciprocals in z are
        // not compared.
        x[j] = 0.5 * static_cast<double>(j);
        y[j] = -static_cast<double>(j % 977);
        z[j] = 1.0 / static_cast<double>(j + 1);
    }
    t.folder.write("LONG.DAT", common::format_data_rows({x, y, z}));
    t.load("LONG.DAT");
    EXPECT_EQ(test_support::file_info_text(t.state.file_info),
              "LONG.DAT (series of LONG.DAT) 1 of 3, N 1000000 of 1000000, m 3, J 1, mp 100000, T 100000, 1 Hz, 1 s");
    EXPECT_EQ(t.state.series, x);
    t.snapshot("file_info_million_points.png");

    // Changing the column reads the same file again, which must give y and yet leave the
    // parameters alone.
    t.choose('N', "2\r");
    EXPECT_EQ(t.state.series, y);
    EXPECT_EQ(t.state.file_info.mean_period, 100000) << "the same file keeps its parameters";
}

TEST(FileNameItem, SampleRateIsKeptAcrossFilesAndParametersAreResetForANewOne) {
    LoadedBench t;
    t.choose('S', "50\r");
    t.choose('E', "6\r");
    // 200 rows put the mean period at 20, which differs from the 100 of the first file, so a value
    // carried over would show.
    t.folder.write("OTHER.DAT", table_text(200, 1));
    t.load("OTHER.DAT");
    EXPECT_EQ(t.state.file_info.sampling_rate, 50.0);
    EXPECT_EQ(t.state.file_info.embedding_dimension, 3);
    EXPECT_EQ(t.state.file_info.mean_period, 20);
    EXPECT_EQ(t.state.file_info.series_count, 1);
}

TEST(FileNameItem, ReenteringTheCurrentNameDoesNotReload) {
    LoadedBench t;
    // A dimension other than 3 reveals a reload, which would reset it for a new file.
    t.choose('E', "6\r");
    // The file on disk now has 50 rows, so the 1000 values expected below can only be the ones
    // loaded earlier.
    t.folder.write("TEST.DAT", table_text(50, 2));
    const std::uint32_t version = t.state.versions.series;
    t.choose('F', "\r");
    EXPECT_TRUE(t.showed_input_box(0, "Enter data file name:", "TEST.DAT", 64));
    // The typed name is in lower case and must still be recognised as the current file.
    t.load("test.dat");
    EXPECT_EQ(t.state.series.size(), 1000u);
    EXPECT_EQ(t.state.file_info.embedding_dimension, 6);
    EXPECT_EQ(t.state.versions.series, version) << "the series stays the same";
}

TEST(FileNameItem, FailedLoadAfterAGoodOneChangesNothing) {
    // As the largest size granted, this refuses no request, so it is the default for cases that
    // are not about memory.
    const std::size_t every_request = std::numeric_limits<std::size_t>::max();
    std::string ones;  // 100000 rows of "1"
    for (int row = 0; row < 100000; ++row) ones += "1\n";
    // Rows in the messages count from 1: "1e999" stands in row 3, and "-1e400" in row 1. A root of
    // more than 8 characters is cut there and loses its extension, so "ABCDEFGHIJ.DAT" is looked
    // for as "ABCDEFGH.".
    const struct {
        const char* what;
        std::string name;
        std::string contents;  // empty: the file does not exist
        std::string shown;
        std::string text;
        std::size_t largest_granted = every_request;  // heap requests above fail while loading
    } cases[] = {
        {"missing file", "MISSING.DAT", "", "MISSING.DAT", "Unable to open data file 'MISSING.DAT'."},
        {"one value", "ONE.DAT", "5\n", "ONE.DAT", "Incompatible file format."},
        {"S = 10, T = 25", "BAD.DAT", "1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10 1 2 3 4 5\n", "BAD.DAT",
         "Incompatible file format."},
        {"empty first line", "EMPTY.DAT", "\n1\n2\n", "EMPTY.DAT", "Incompatible file format."},
        {"one line without a line feed", "LINE.DAT", "1 2 3", "LINE.DAT", "Incompatible file format."},
        {"a value of 30 characters", "LONG.DAT", "1\n123456789012345678901234567890\n", "LONG.DAT",
         "Value longer than 25 characters in data file."},
        {"an infinite value", "INF.DAT", "1\n2\n1e999\n4\n", "INF.DAT", "Value out of range in row 3 of data file."},
        {"a value below the doubles", "NEGINF.DAT", "-1e400 0\n1 2\n", "NEGINF.DAT",
         "Value out of range in row 1 of data file."},
        {"a root longer than 8 characters", "ABCDEFGHIJ.DAT", "", "ABCDEFGH.",
         "Unable to open data file 'ABCDEFGH.'."},
        // The text (200000 bytes) and the screens can be had, the 100000 values (800000 bytes) cannot.
        {"a series the memory cannot hold", "HUGE.DAT", ones, "HUGE.DAT",
         "Not enough memory for 100000 data points.", 500000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedBench t;
        // Moves the dimension off its default of 3, so that parameters reset by a failed load
        // would be noticed.
        t.choose('E', "6\r");
        if (!c.contents.empty()) t.folder.write(c.name, c.contents);
        const shell::FileInfo before = t.state.file_info;
        // The series, the panel's pixels and the menu items are copied before the attempt, since
        // the state itself is what the failed load might change.
        const std::vector<double> series = t.state.series;
        const auto panel = t.region(0, t.layout.panel_top, t.layout.max_x, t.layout.max_y);
        const auto main_states = t.state.main_menu.items;
        const std::uint32_t version = t.state.versions.series;

        {
            // The refusal lasts for this block only. The comparisons after it allocate copies of
            // their own, some larger than the limit in the memory case.
            const test_support::RefusedAllocations refused(c.largest_granted);
            // The space closes the error box.
            t.choose('F', c.name + "\r ");
        }
        // The name and Enter take name.size() + 1 keys, so the box is on the screen with that
        // index: 8 for "ONE.DAT".
        EXPECT_TRUE(t.showed_message_box(c.name.size() + 1, "FILE ERROR:", c.text));
        const shell::FileInfo& after = t.state.file_info;
        EXPECT_EQ(after.root, "TEST");
        EXPECT_EQ(after.extension, "DAT");
        EXPECT_EQ(after.previous_root, "TEST");
        EXPECT_EQ(after.series_count, before.series_count);
        EXPECT_EQ(after.points, before.points);
        EXPECT_EQ(after.embedding_dimension, 6);
        EXPECT_EQ(t.state.series, series);
        EXPECT_EQ(t.region(0, t.layout.panel_top, t.layout.max_x, t.layout.max_y), panel) << "panel unchanged";
        EXPECT_EQ(t.state.versions.series, version);
        for (std::size_t i = 0; i < main_states.size(); ++i)
            EXPECT_EQ(t.state.main_menu.items[i].state, main_states[i].state);
    }
}

TEST(FileNameItem, FailedFirstLoadKeepsTheNoFileState) {
    FileInfoBench t;
    t.choose('F', "nothing.dat\r ");
    // "nothing.dat" and Enter are 12 keys, so the box is on screen 12.
    EXPECT_TRUE(t.showed_message_box(12, "FILE ERROR:", "Unable to open data file 'NOTHING.DAT'."));
    EXPECT_EQ(t.state.file_info.root, "<NONE>");
    EXPECT_EQ(t.state.file_info.extension, "...");
    EXPECT_TRUE(t.state.series.empty());
    // With no file, items that need one must remain disabled after the failure. One is checked in
    // each menu.
    EXPECT_EQ(t.state.file_info_menu.items[1].state, shell::ItemState::disabled);
    EXPECT_EQ(t.state.main_menu.items[3].state, shell::ItemState::disabled);
}

TEST(FileNameItem, FindsFilesIgnoringCaseAndWithoutExtension) {
    FileInfoBench t;
    // The name on disk is in lower case and the typed one in upper case, and the second file below
    // is the reverse without an extension.
    t.folder.write("lower.dat", table_text(20, 1));
    t.load("LOWER.DAT");
    EXPECT_EQ(t.state.series.size(), 20u);
    t.folder.write("PLAIN", table_text(30, 1));
    t.load("plain");
    EXPECT_EQ(t.state.file_info.root, "PLAIN");
    EXPECT_EQ(t.state.file_info.extension, "");
    EXPECT_EQ(t.state.series.size(), 30u);
}

// A name with a folder, longer than 12 characters: the folder is kept as typed,
// only the file's own name is upper-cased (and found in whatever case it has), and
// the name box takes up to 64 characters.
TEST(FileNameItem, LoadsANameWithAFolderKeptAsTyped) {
    FileInfoBench t;
    // The folders must exist before the file is written into them.
    std::filesystem::create_directories(t.folder.file("Runs/sub"));
    t.folder.write("Runs/sub/subf.dat", table_text(25, 1));
    t.load("Runs/sub/subf.dat");
    EXPECT_EQ(t.state.file_info.root, "Runs/sub/SUBF");
    EXPECT_EQ(t.state.file_info.extension, "DAT");
    EXPECT_EQ(t.state.series.size(), 25u);
    // Opening the item again shows that the folder is part of the proposed name and keeps its
    // case.
    t.choose('F', "\r");
    EXPECT_TRUE(t.showed_input_box(0, "Enter data file name:", "Runs/sub/SUBF.DAT", 64));
    const std::string deep = "Runs/sub/" + std::string(40, 'd') + "/x.dat";  // 55 characters
    std::filesystem::create_directories(t.folder.file("Runs/sub/" + std::string(40, 'd')));
    t.folder.write(deep, table_text(30, 1));
    t.load(deep);
    EXPECT_EQ(t.state.file_info.root, "Runs/sub/" + std::string(40, 'd') + "/X");
    EXPECT_EQ(t.state.series.size(), 30u);
    // The panel shows the end of a name too long for its column, which keeps clear
    // of the "Series" column.
    const int m = t.layout.key_width / 4;
    // The panel's texts begin at m + 8, and the "Series" column starts 95 pixels further on. The
    // four columns of pixels just before it must hold none of the value colour.
    const int series_column = m + 8 + 95;
    EXPECT_EQ(t.count_colour(series_column - 4, t.layout.panel_top + 2, series_column - 1, t.layout.max_y - m - 2,
                             t.palette.value),
              0);
    t.snapshot("file_name_with_folder.png");
}

TEST(SeriesNumberItem, ReloadsAnotherColumnKeepingTheParameters) {
    FileInfoBench t;
    t.folder.write("THREE.DAT", table_text(100, 3));
    t.load("THREE.DAT");
    // All five settings are moved off their loaded values, so that the ones kept and the one reset
    // can be told apart after the reload.
    t.choose('P', "50\r");
    t.choose('E', "7\r");
    t.choose('R', "4\r");
    t.choose('M', "9\r");
    t.choose('A', "33\r");
    const std::uint32_t version = t.state.versions.series;

    t.choose('N', "2\r");
    EXPECT_TRUE(t.showed_input_box(0, "Enter time series number (1-3):", "1", 3));
    const shell::FileInfo& info = t.state.file_info;
    EXPECT_EQ(info.series_number, 2);
    EXPECT_EQ(info.points, 100) << "points go back to the file's length";
    EXPECT_EQ(info.embedding_dimension, 7);
    EXPECT_EQ(info.reconstruction_delay, 4);
    EXPECT_EQ(info.mean_period, 9);
    EXPECT_EQ(info.analysis_time, 33);
    ASSERT_EQ(t.state.series.size(), 100u);
    // Row r of the second column holds 10 * r, so the ends are 10 and 1000, which the first column
    // could not give at the start.
    EXPECT_EQ(t.state.series[0], 10.0);
    EXPECT_EQ(t.state.series[99], 1000.0);
    EXPECT_NE(t.state.versions.series, version) << "a new series";
}

TEST(SeriesNumberItem, RangeAndTheSameNumber) {
    FileInfoBench t;
    t.folder.write("THREE.DAT", table_text(10, 3));
    t.load("THREE.DAT");
    // 4 and 0 lie just outside the range 1 to 3. The two typed keys put the box on screen 2.
    t.choose('N', "4\r ");
    EXPECT_TRUE(t.showed_message_box(2, out_of_range, "Time series number unchanged."));
    t.choose('N', "0\r ");
    EXPECT_TRUE(t.showed_message_box(2, out_of_range, "Time series number unchanged."));
    EXPECT_EQ(t.state.file_info.series_number, 1);

    // The longer file would give 40 values if it were read again.
    t.folder.write("THREE.DAT", table_text(40, 3));
    t.choose('N', "1\r");
    EXPECT_EQ(t.state.series.size(), 10u) << "the same number does not reload";
}

TEST(SeriesNumberItem, OneSeriesOnlyShowsAMessage) {
    FileInfoBench t;
    t.folder.write("ONE.DAT", table_text(10, 1));
    t.load("ONE.DAT");
    // No number is asked for, so the message is already on the first screen and the one key closes
    // it.
    t.choose('N', " ");
    EXPECT_TRUE(t.showed_message_box(0, "Only one time series is available.", "Series  1 of 1  already selected."));
}

TEST(SeriesNumberItem, FileWithFewerSeriesNowLoadsSeriesOne) {
    FileInfoBench t;
    t.folder.write("SHRINK.DAT", table_text(10, 3));
    t.load("SHRINK.DAT");
    // The file now has fewer columns than when it was loaded. Series 3 is still within the range
    // shown, as the number is tested against the loaded count, and only the reload finds that
    // there are 2.
    t.folder.write("SHRINK.DAT", table_text(12, 2));
    t.choose('N', "3\r");
    EXPECT_EQ(t.state.file_info.series_number, 1);
    EXPECT_EQ(t.state.file_info.series_count, 2);
    ASSERT_EQ(t.state.series.size(), 12u);
    // The twelfth value is 12, as in the first column. The second one would give 120.
    EXPECT_EQ(t.state.series[11], 12.0);
}

TEST(SeriesNumberItem, FailedReloadKeepsTheLoadedSeriesAndItsNumber) {
    FileInfoBench t;
    t.folder.write("GONE.DAT", table_text(10, 2));
    t.load("GONE.DAT");
    // The file vanishes after the load, so the number 2 passes its range test and the failure
    // comes from opening the file.
    std::filesystem::remove("GONE.DAT");
    t.choose('N', "2\r ");
    EXPECT_TRUE(t.showed_message_box(2, "FILE ERROR:", "Unable to open data file 'GONE.DAT'."));
    EXPECT_EQ(t.state.file_info.series_number, 1) << "the number shown is the loaded one";
    EXPECT_EQ(t.state.series[0], 1.0);
}

TEST(SetFileInfoMenu, RunsFromTheMainMenuAndReturnsToIt) {
    FileInfoBench t;
    t.folder.write("TEST.DAT", table_text(100, 2));
    shell::draw_main_screen(t.workbench);
    // F in the main menu, n (disabled) ignored, load a file, then m and x.
    t.run_item(t.state.main_menu, 'F', "nftest.dat\rm12\rx");
    EXPECT_EQ(t.state.file_info.root, "TEST");
    EXPECT_EQ(t.state.file_info.mean_period, 12);
    // The item that was run must not be left looking pressed after its dialog closes.
    EXPECT_EQ(t.state.file_info_menu.items[0].state, shell::ItemState::enabled);
}

// Pictures of the Set File Info menu and each of its dialogs, kept in the build
// folder to look at: the screen as the user sees it when the last key of each step
// is awaited (the dialog with the typed text, or the message box).
TEST(SetFileInfoMenu, ScreenshotsOfEveryDialog) {
    FileInfoBench t;
    t.folder.write("LORENZ.DAT", table_text(5000, 3));
    shell::draw_main_screen(t.workbench);
    t.snapshot("main_screen_no_file.png");

    // In the steps for the items, the first key picks the item and the rest goes to its dialog.
    // The refused step has a space more, so its last awaited key is the one that closes the
    // message box.
    const std::pair<const char*, std::string> steps[] = {
        {"file_name", "florenz.dat\r"}, {"series_number", "n2\r"},      {"data_points", "p4000\r"},
        {"embedding", "e5\r"},          {"embedding_refused", "e1\r "}, {"delay", "r12\r"},
        {"mean_period", "m30\r"},       {"analysis_time", "a40\r"},     {"sampling_rate", "s2.5\r"},
        {"menu_loaded", "x"},
    };
    std::string typed;
    // The steps are joined into one run of the menu, so each starts from what the earlier ones
    // set, as in a real session.
    for (const auto& step : steps) typed += step.second;
    t.run_item(t.state.main_menu, 'F', typed);
    // The indexes below are worked out from the key counts and would pick wrong screens, or run
    // past the end, if this did not hold.
    ASSERT_EQ(t.screens.size(), typed.size());

    auto save = [&](const std::string& name, const std::vector<std::uint8_t>& screen) {
        // A kept screen is a plain array of colours, while the PNG writer takes a surface, so the
        // picture is rebuilt pixel by pixel.
        platform::GraphicsSurface picture;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) picture.put_pixel(x, y, screen[y * 640 + x]);
        EXPECT_TRUE(platform::save_png(picture, test_support::artifact_path("set_file_info_" + name + ".png")));
    };
    save("menu_no_file", t.screens[0]);
    // Screen 1 is the one after "f" and before the first letter, with the proposed name still in
    // the field.
    save("file_name_proposed", t.screens[1]);
    std::size_t offset = 0;
    for (const auto& [name, keys] : steps) {
        // The last key of a step is at offset + size - 1. The 12 keys of "florenz.dat" and Enter
        // give screen 11, with the full name typed, and the next step, 3 keys long, gives 12 + 3 -
        // 1 = 14.
        if (!keys.empty()) save(name, t.screens[offset + keys.size() - 1]);
        offset += keys.size();
    }
    EXPECT_EQ(t.state.file_info.series_number, 2);
    EXPECT_EQ(t.state.file_info.points, 4000);
    EXPECT_EQ(t.state.file_info.sampling_rate, 2.5);

    t.folder.write("ONE.DAT", table_text(10, 1));
    shell::draw_main_screen(t.workbench);
    t.run_item(t.state.main_menu, 'F', "fone.dat\rn x");
    // Counted from 0, key 9 is "n" and key 10 the space that closes the message, so this screen
    // still shows it.
    save("series_one_only", t.screens[10]);
    t.snapshot("main_screen_loaded.png");
}

}  // namespace
