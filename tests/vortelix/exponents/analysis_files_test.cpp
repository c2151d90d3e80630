/*
 * Checks how result files on disk become an AnalysisSet: names are filtered and sorted, contents
 * are scanned for ranges, a grid is sized, and traces and their slopes are read onto it. The usual
 * path is a ScratchFolder filled with small texts and then load_set, which runs search, grid,
 * allocation and reading on one set, each step using what the earlier ones stored there.
 * Divergence values sit at their line number, and short files are padded with a marker.
 * Correlation values are shifted by ln r, and 0 stands where a file has no value. Trace indices
 * follow the sorted file names, not the order in which a test writes them.
 */
#include "vortelix/exponents/analysis_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "vortelix/exponents/trace_order.h"

namespace exponents {
namespace {

using test_support::ScratchFolder;

// n lines "%lf\n" of start + step * t, as DRIVANO writes a divergence file.
std::string divergence_text(int lines, double start = -3.0, double step = 0.01) {
    std::string text;
    char line[64];
    for (int t = 0; t < lines; ++t) {
        // %lf prints six decimals, so steps of 0.01 survive the text exactly enough for the tests
        // to compare values read back with EXPECT_DOUBLE_EQ.
        std::snprintf(line, sizeof line, "%lf\n", start + step * t);
        text += line;
    }
    return text;
}

// "%lf\t%lf\n" lines from ln r = first on, 0.04 apart, with the given values.
std::string correlation_text(double first, const std::vector<double>& values) {
    std::string text;
    char line[64];
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(line, sizeof line, "%lf\t%lf\n", first + 0.04 * static_cast<double>(i), values[i]);
        text += line;
    }
    return text;
}

// Search, size, allocate and read the way the view does; the folder holds the files.
AnalysisSet load_set(const ScratchFolder& folder, AnalysisKind kind, const char* root = "LORENZ") {
    AnalysisSet set;
    // The order matters: kind and scales come first, the reset precedes the search, and the search
    // gathers the ranges from which compute_grid sizes the grid.
    set_analysis_scales(set, kind, 0.01, 100.0);
    reset_analysis_set(set);
    const common::Result<std::int16_t> found = search_analysis_files(set, folder.path(), root);
    // EXPECT rather than ASSERT here and below, because ASSERT returns without a value and cannot
    // be used in a function that returns the set.
    EXPECT_TRUE(found) << found.message();
    compute_grid(set);
    // A set with no files or too short a grid is returned unallocated, so a caller can inspect
    // file_count and grid_points but must not ask it for traces.
    if (found && *found > 0 && set.grid_points >= min_grid_points) {
        EXPECT_TRUE(allocate_analysis_set(set));
        const common::Result<void> read = read_analysis_files(set, folder.path());
        EXPECT_TRUE(read) << read.message();
    }
    return set;
}

// The dimension is read from the last two characters alone, so "LORENZ.L105" gives 5, while names
// shorter than two characters must be refused and not read out of bounds.
TEST(NameTest, LastTwoCharactersMustBeDigits) {
    const struct {
        const char* name;
        int dimension;  // -1: not a result file
    } cases[] = {
        {"LORENZ.L05", 5}, {"LORENZ.C10", 10}, {"LORENZ.L00", 0}, {"LORENZ.L99", 99},
        {"LORENZ.L105", 5},  // m >= 100 prints all digits; the name test reads two
        {"LORENZ.LOG", -1}, {"LORENZ.L5", -1}, {"LORENZ.L0X", -1}, {"5", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dimension = dimension_from_name(c.name);
        if (c.dimension < 0) {
            EXPECT_FALSE(dimension);
        } else {
            // ASSERT leaves the test when there is no dimension, so the next line does not
            // dereference an empty result.
            ASSERT_TRUE(dimension);
            EXPECT_EQ(*dimension, c.dimension);
        }
    }
    // The pattern is wider than the name test: "LORENZ.L*" also matches LORENZ.LOG, which is why
    // the names found still have to pass dimension_from_name.
    EXPECT_EQ(analysis_file_pattern("LORENZ", AnalysisKind::divergence), "LORENZ.L*");
    EXPECT_EQ(analysis_file_pattern("LORENZ", AnalysisKind::correlation), "LORENZ.C*");
}

TEST(SearchAnalysisFiles, CountsOnlyPassingNamesInSortedOrder) {
    ScratchFolder folder;
    // Written out of order; the listing is sorted, so the numbering is too.
    folder.write("LORENZ.L10", divergence_text(5));
    folder.write("LORENZ.L03", divergence_text(5));
    // The names that must be rejected get 50 lines against 5 in the accepted files, so counting
    // one by mistake would show as a grid of 50.
    folder.write("LORENZ.LOG", divergence_text(50));
    folder.write("LORENZ.L5", divergence_text(50));
    folder.write("LORENZ.L05", divergence_text(5));
    // The right root with the other kind's letter, and below it the right letter with another
    // root: neither may match the pattern.
    folder.write("LORENZ.C05", correlation_text(-6.0, {0, -9, 0}));
    folder.write("OTHER.L01", divergence_text(50));

    const AnalysisSet set = load_set(folder, AnalysisKind::divergence);
    ASSERT_EQ(set.file_count, 3);
    EXPECT_EQ(set.file_names, (std::vector<std::string>{"LORENZ.L03", "LORENZ.L05", "LORENZ.L10"}));
    EXPECT_EQ(set.dimensions, (std::vector<std::int16_t>{3, 5, 10}));
    EXPECT_EQ(set.grid_points, 5);  // the longer rejected files did not enter the range
}

// A result file that does not have its kind's columns is skipped, with a message
// naming it: a correlation file must hold two values on every line with ln r rising
// from line to line, a divergence file one value on every line. Reading still ends
// at damage (a word), after which nothing is checked.
TEST(SearchAnalysisFiles, FilesWithoutTheirKindsColumnsAreSkippedNamingThem) {
    ScratchFolder folder;
    folder.write("LORENZ.C01", correlation_text(-6.0, {0, -9, -8, 0}));
    folder.write("LORENZ.C02", "-6.0\n-5.96\n-5.92\n-5.88\n");                  // one column
    folder.write("LORENZ.C03", "-5.9\t0.0\n-5.94\t-9.0\n-5.98\t-8.0\n");       // ln r falling
    folder.write("LORENZ.C04", "-6.0\t0.0\t1\n-5.96\t-9.0\n");                  // three on a line
    // The "1 2 3" line would break the two-value rule if it were checked; the file is accepted
    // because checking stops at the word before it.
    folder.write("LORENZ.C05", correlation_text(-6.0, {0, -9}) + "damaged\n1 2 3\n");  // read to the damage
    AnalysisSet correlation = load_set(folder, AnalysisKind::correlation);
    EXPECT_EQ(correlation.file_names, (std::vector<std::string>{"LORENZ.C01", "LORENZ.C05"}));
    EXPECT_EQ(correlation.skipped_files,
              (std::vector<std::string>{"'LORENZ.C02' skipped: not two values on every line.",
                                        "'LORENZ.C03' skipped: its ln r does not rise from line to line.",
                                        "'LORENZ.C04' skipped: not two values on every line."}));

    // The correlation files stay in the folder, so this second search also shows that one kind's
    // files neither count nor leave skip messages for the other.
    folder.write("LORENZ.L01", divergence_text(10));
    folder.write("LORENZ.L02", "1.0\t2.0\n3.0\t4.0\n");
    const AnalysisSet divergence = load_set(folder, AnalysisKind::divergence);
    EXPECT_EQ(divergence.file_names, (std::vector<std::string>{"LORENZ.L01"}));
    EXPECT_EQ(divergence.skipped_files,
              (std::vector<std::string>{"'LORENZ.L02' skipped: not one value on every line."}));
    EXPECT_EQ(divergence.grid_points, 10) << "a skipped file enters no range";
}

// The two spellings of L02 must be separate files, so this needs a file system that distinguishes
// case; otherwise the second write would replace the first.
TEST(SearchAnalysisFiles, ANamePresentInTwoCasesCountsOnce) {
    ScratchFolder folder;
    folder.write("LORENZ.L02", divergence_text(4));
    folder.write("lorenz.l02", divergence_text(8));
    folder.write("lorenz.l01", divergence_text(6));
    const AnalysisSet set = load_set(folder, AnalysisKind::divergence);
    ASSERT_EQ(set.file_count, 2);
    // Sorting ignores case: in plain byte order the upper-case name would come before lorenz.l01.
    // Of the twins, the upper-case one is kept.
    EXPECT_EQ(set.file_names, (std::vector<std::string>{"lorenz.l01", "LORENZ.L02"}));
    EXPECT_EQ(set.grid_points, 6);  // the lower-case twin of L02 was never read
}

// The result lists file indices in drawing order, not ranks: for dimensions 3, 10, 5 it is 0, 2,
// 1, meaning file 0 (3), then file 2 (5), then file 1 (10).
TEST(TraceOrder, ByDimensionWithUnusualDimensionsLast) {
    const struct {
        const char* what;
        std::vector<std::int16_t> dimensions;
        std::vector<std::int16_t> order;
    } cases[] = {
        {"directory order 3, 10, 5", {3, 10, 5}, {0, 2, 1}},
        {"already ordered", {1, 2, 3}, {0, 1, 2}},
        {"dimension 0 comes last", {0, 4, 2}, {2, 1, 0}},
        {"999 and more come last", {1000, 999, 7}, {2, 1, 0}},
        {"equal dimensions keep file order", {5, 2, 5}, {1, 0, 2}},
        {"one file", {0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(order_traces_by_dimension(c.dimensions), c.order);
    }
}

TEST(ReadDivergence, ShorterFilesArePaddedWithTheMarker) {
    ScratchFolder folder;
    folder.write("LORENZ.L01", divergence_text(301));
    folder.write("LORENZ.L02", divergence_text(201, -2.0));
    const AnalysisSet set = load_set(folder, AnalysisKind::divergence);
    ASSERT_EQ(set.grid_points, 301);
    EXPECT_EQ(set.half_window, 15);  // trunc(300 * 0.05)
    EXPECT_EQ(set.x_min[0], 0.0);
    // The right end is the number of points, 301, and not the last position, 300.
    EXPECT_EQ(set.x_max[0], 301.0);
    EXPECT_DOUBLE_EQ(set.y_min[0], -3.0);
    EXPECT_DOUBLE_EQ(set.y_max[0], -3.0 + 3.0);

    // Trace 1 is LORENZ.L02: 201 lines from -2.0, whose last value at position 200 is -2.0 + 200 *
    // 0.01 = 0.
    const auto shorter = set.trace(traces_graph, 1);
    EXPECT_DOUBLE_EQ(shorter[200], -2.0 + 2.0);
    for (int j = 201; j <= 300; ++j) ASSERT_TRUE(is_missing(shorter[j])) << j;

    // The markers neither enter the slopes nor their range: both lines rise 0.01
    // per step, so every slope is 0.01.
    const auto shorter_slopes = set.trace(slopes_graph, 1);
    // Slopes are expected right up to both ends, at 0 and 200, although a window of 15 positions
    // to each side cannot be centred there.
    for (int j = 0; j <= 200; ++j) ASSERT_NEAR(shorter_slopes[j], 0.01, 1e-9) << j;
    for (int j = 201; j <= 300; ++j) ASSERT_TRUE(is_missing(shorter_slopes[j])) << j;
    EXPECT_NEAR(set.y_max[1], 0.01, 1e-9);
    // Index 1 is the slope graph. Its range includes 0 even though no slope is below 0.01; a
    // marker taken into the range would upset both limits.
    EXPECT_EQ(set.y_min[1], 0.0);
    EXPECT_EQ(set.x_max[1], set.x_max[0]);
}

TEST(ReadDivergence, ADamagedFileIsReadUpToTheDamage) {
    ScratchFolder folder;
    folder.write("LORENZ.L01", divergence_text(10));
    // Four good lines fill positions 0 to 3 and "-2.9@@@" gives position 4. The five valid lines
    // after it must be ignored, so positions 5 to 9 stay missing.
    folder.write("LORENZ.L02", divergence_text(4) + "-2.9@@@\n" + divergence_text(5));
    const AnalysisSet set = load_set(folder, AnalysisKind::divergence);
    ASSERT_EQ(set.grid_points, 10);
    const auto damaged = set.trace(traces_graph, 1);
    EXPECT_DOUBLE_EQ(damaged[3], -2.97);
    EXPECT_DOUBLE_EQ(damaged[4], -2.9);  // the number before the damage counts
    for (int j = 5; j < 10; ++j) EXPECT_TRUE(is_missing(damaged[j])) << j;
}

TEST(ReadDivergence, OnlyEmptyFilesGiveNoGrid) {
    ScratchFolder folder;
    folder.write("LORENZ.L01", "");
    folder.write("LORENZ.L02", "not a number\n");
    AnalysisSet set = load_set(folder, AnalysisKind::divergence);
    // Files without a single number still pass the search and are counted; it is the grid that
    // shows there is nothing to plot.
    EXPECT_EQ(set.file_count, 2);
    EXPECT_LT(set.grid_points, min_grid_points);
    // load_set stopped before allocating, so this is the first attempt on the set. A grid below
    // the minimum is refused with the same text as a failed allocation.
    EXPECT_EQ(allocate_analysis_set(set).message(), "OUT OF MEMORY: plot data\n");
}

TEST(ReadDivergence, ThirtyAndMoreFilesAreAllRead) {
    // 2 * 40 * 601 values is beyond a 16-bit count.
    ScratchFolder folder;
    char name[32];
    for (int m = 1; m <= 40; ++m) {
        // Two digits with a leading zero make name order equal dimension order, which is why
        // trace_order[k] is expected to be k below.
        std::snprintf(name, sizeof name, "LORENZ.L%02d", m);
        folder.write(name, divergence_text(601, -m));
    }
    const AnalysisSet set = load_set(folder, AnalysisKind::divergence);
    ASSERT_EQ(set.file_count, 40);
    ASSERT_EQ(set.grid_points, 601);
    // Two graphs, traces and slopes, for each file at each position: 2 * 40 * 601 = 48080, above
    // the 32767 that a std::int16_t can hold.
    ASSERT_EQ(set.trace_values.size(), 2u * 40u * 601u);
    for (int k = 0; k < 40; ++k) {
        // File k has dimension k + 1 and starts at -(k + 1); 600 steps of 0.01 add 6.0.
        EXPECT_DOUBLE_EQ(set.trace(traces_graph, k)[600], -(k + 1) + 6.0) << k;
        EXPECT_EQ(set.trace_order[k], k);
    }
}

// The steps of load_set are written out here because the file has to disappear after the search
// has listed it and before it is read.
TEST(ReadDivergence, AFileRemovedAfterTheSearchIsReported) {
    ScratchFolder folder;
    folder.write("LORENZ.L01", divergence_text(10));
    folder.write("LORENZ.L02", divergence_text(10));
    AnalysisSet set;
    set_analysis_scales(set, AnalysisKind::divergence, 1.0, 1.0);
    reset_analysis_set(set);
    ASSERT_EQ(search_analysis_files(set, folder.path(), "LORENZ").value(), 2);
    compute_grid(set);
    ASSERT_TRUE(allocate_analysis_set(set));
    folder.remove("LORENZ.L02");
    EXPECT_EQ(read_analysis_files(set, folder.path()).message(), "Unable to open data file 'LORENZ.L02'.");
    EXPECT_EQ(unopenable_file_text("LORENZ.L02"), "Unable to open data file 'LORENZ.L02'.");
}

TEST(ReadCorrelation, TracesAreShiftedOntoTheCommonGrid) {
    ScratchFolder folder;
    folder.write("LORENZ.C01", correlation_text(-6.0, {0, -9.0, -8.0, -7.0, 0}));
    folder.write("LORENZ.C02", correlation_text(-5.6, {0, -9.5, -8.5, 0}));
    const AnalysisSet set = load_set(folder, AnalysisKind::correlation);
    EXPECT_EQ(set.x_min[0], -6.0);
    // The largest abscissa (-5.48) is in the file scanned last: plus 0.2 once.
    EXPECT_NEAR(set.x_max[0], -5.48 + 0.2, 1e-12);
    // (-5.28 + 6.0) / 0.04 + 1 lies within rounding error of 19, so the expected count repeats the
    // truncating expression instead of naming a number.
    EXPECT_EQ(set.grid_points, static_cast<int>((set.x_max[0] - set.x_min[0]) / 0.04 + 1));
    EXPECT_EQ(set.half_window, 5);
    // 25 is 1 / 0.04, one over the grid step in ln r; the scale arguments 0.01 and 100.0 given by
    // load_set do not appear in it.
    EXPECT_EQ(set.y_scale[1], 25.0);

    const auto first = set.trace(traces_graph, 0);
    EXPECT_EQ(first[1], -9.0);
    EXPECT_EQ(first[3], -7.0);
    const auto second = set.trace(traces_graph, 1);
    // The shift is (-5.6 + 6.0) / 0.04 = 10, so the file's four lines land on positions 10 to 13.
    // Everything outside them must be 0, the correlation kind's sign for no value.
    for (int j = 0; j < 10; ++j) EXPECT_EQ(second[j], 0.0) << j;
    EXPECT_EQ(second[11], -9.5);  // shifted by 10 positions
    EXPECT_EQ(second[12], -8.5);
    for (int j = 14; j < set.grid_points; ++j) EXPECT_EQ(second[j], 0.0) << j;
}

TEST(PrescanCorrelation, TheRightEndGrowsByOneFifthPerFileScannedAfterTheLargest) {
    const std::string widest = correlation_text(-5.0, {0, -4, -3, 0});    // up to -4.88
    const std::string narrower = correlation_text(-6.0, {0, -8, 0});     // up to -5.92
    const struct {
        const char* what;
        std::vector<std::string> texts;
        double x_max;
    } cases[] = {
        {"largest first", {widest, narrower}, -4.88 + 0.4},
        {"largest last", {narrower, widest}, -4.88 + 0.2},
        {"an unreadable file still counts", {widest, "", narrower}, -4.88 + 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisSet set;
        set_analysis_scales(set, AnalysisKind::correlation, 1.0, 1.0);
        reset_analysis_set(set);
        // Each call updates the ranges left by the calls before it, so the order of the texts
        // matters. With the widest first, -4.88 gains 0.2 from its own scan and 0.2 from the next.
        for (const std::string& text : c.texts) prescan_result_text(set, text);
        EXPECT_NEAR(set.x_max[0], c.x_max, 1e-12);
        // Unlike the right end, the left end and the value range come out the same for each order:
        // -6.0 and -8.0 both stem from the narrower text.
        EXPECT_EQ(set.x_min[0], -6.0);
        EXPECT_EQ(set.y_min[0], -8.0);
        EXPECT_EQ(set.y_max[0], 0.0);
    }
}

TEST(ReadCorrelation, TheShiftIsTruncatedNeverRounded) {
    // (-11.96 - -12) / 0.04 is 0.99999999999998 in double precision: shift 0.
    ScratchFolder folder;
    folder.write("LORENZ.C01", correlation_text(-12.0, {0, -9.0, -8.0, 0}));
    folder.write("LORENZ.C02", "-11.960000\t0.000000\n-11.920000\t-7.500000\n");
    const AnalysisSet set = load_set(folder, AnalysisKind::correlation);
    // With shift 0 the file's second line stays at position 1; a rounded shift of 1 would put -7.5
    // at position 2, which the next line expects to be 0.
    EXPECT_EQ(set.trace(traces_graph, 1)[1], -7.5);
    EXPECT_EQ(set.trace(traces_graph, 1)[2], 0.0);
}

TEST(ReadCorrelation, EmptyAndAllZeroFilesHoldNoValues) {
    ScratchFolder folder;
    folder.write("LORENZ.C01", correlation_text(-6.0, std::vector<double>(30, -5.0)));
    folder.write("LORENZ.C02", "");
    // This file starts at -12.0 + 4.0 = -8.0, left of LORENZ.C01, and holds zeros alone. Like the
    // empty file it keeps its place in the numbering, with a trace of zeros.
    folder.write("LORENZ.C03", correlation_text(-12.0 + 0.04 * 100, std::vector<double>(20, 0.0)));
    const AnalysisSet set = load_set(folder, AnalysisKind::correlation);
    ASSERT_EQ(set.file_count, 3);
    ASSERT_GE(set.grid_points, min_grid_points);
    for (int k : {1, 2}) {
        for (double v : set.trace(traces_graph, k)) ASSERT_EQ(v, 0.0) << "file " << k;
    }
}

TEST(ReadCorrelation, AShortGridNarrowsTheSlopeWindowToFit) {
    ScratchFolder folder;
    folder.write("LORENZ.C01", "-6.0\t-3.0\n-5.96\t-2.0\n");  // w = trunc(0.24 / 0.04 + 1)
    const AnalysisSet set = load_set(folder, AnalysisKind::correlation);
    ASSERT_GE(set.grid_points, min_grid_points);
    // A half window of 5 needs 2 * 5 + 1 = 11 positions, but this grid has about 7, so the half
    // window must shrink to 3 or less.
    EXPECT_LE(2 * set.half_window + 1, set.grid_points);
    // Two values are fewer than one window: no position has a slope.
    for (double s : set.trace(slopes_graph, 0)) EXPECT_TRUE(is_missing(s));
}

}  // namespace
}  // namespace exponents
