// Names and texts of the result files and the continuation file, and the strict
// reading of continuation texts.
#include "drivano/result_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drivano/engine/engine.h"
#include "engine/engine_fixtures.h"

namespace drivano {
namespace {

// Checks the texts of a run against literal expected lines, then the reader of continuation texts
// against good and damaged ones. The writer tests fill a DivergenceState by hand, or let
// compute_divergence and then finish_sums fill it, and compare the formatted text line by line
// through lines_of. The continuation tests share one small stopped run, held as a state in
// SmallStop and as literal text in small_stop_text. Most damaged inputs are made from that text:
// lines_of splits it, lines are replaced, added or removed, and join_lines puts it together for
// parse_continuation. The two descriptions of the small run must therefore change together, and so
// must the line numbers used in the edits.
RunSpec make_run(const char* root, const char* extension, int N, int m, int J, int mp, int divergeT) {
    return testing_fixtures::make_named_run(root, extension, 1, 3, N, m, J, mp, divergeT);
}

// Splits at line feeds and drops them. A final line feed opens no further line, so "a\n" gives one
// line and "a\n\n" gives two, the second empty. Text after the last line feed still counts as a
// line, and a carriage return stays part of its line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The inverse of lines_of for a text that ends in a line feed. An empty string at the end of the
// list becomes an empty line in the text, which MissingOrExtraLinesAreRejected relies on.
std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A monitor that answers no poll with Esc, so compute_divergence runs to the end of its loop, and
// whose clock stands still at 0.
class NoKeys : public ProgressMonitor {
public:
    bool update_progress(double) override { return false; }
    std::int64_t now_ticks() override { return 0; }
    std::int64_t run_clock_start() const override { return 0; }
    void set_run_clock_start(std::int64_t) override {}
};

// ---------------------------------------------------------------- names

TEST(ResultFileNames, RootLetterAndTwoDigitDimension) {
    // The dimension is padded to two digits but not cut to them: 5 gives C05, while 100 gives
    // C100. The continuation name carries no dimension, so runs of one root that differ only in m
    // share it.
    struct Case {
        const char* root;
        int m;
        const char* correlation;
        const char* divergence;
    } cases[] = {
        {"LORENZ", 5, "LORENZ.C05", "LORENZ.L05"},
        {"HENON", 12, "HENON.C12", "HENON.L12"},
        {"X", 100, "X.C100", "X.L100"},
    };
    for (const Case& c : cases) {
        const RunSpec run = make_run(c.root, "DAT", 1000, c.m, 1, 0, 10);
        EXPECT_EQ(run.correlation_file_name(), c.correlation);
        EXPECT_EQ(run.divergence_file_name(), c.divergence);
        EXPECT_EQ(run.continuation_file_name(), std::string(c.root) + ".CNT");
    }
}

// ---------------------------------------------------------------- correlation file

TEST(CorrelationFile, ValuedStretchWithOneZeroLineOnEachSide) {
    // The bins expected in the file are the valued ones plus one zero bin on each side where the
    // range 0 to 599 has room: 10..20 gives 9..21, but 0..5 gives 0..6. Without a valued bin the
    // whole range is written.
    struct Case {
        const char* what;
        int lowest, highest;  // the valued bins (-1: none)
        int first, last;      // the bins written
    } cases[] = {
        {"inside the range", 10, 20, 9, 21},
        {"touching bin 0", 0, 5, 0, 6},
        {"touching bin 599", 590, 599, 589, 599},
        {"one valued bin", 300, 300, 299, 301},
        {"all valued", 0, 599, 0, 599},
        {"none valued", -1, -1, 0, 599},
    };
    for (const Case& c : cases) {
        DivergenceState state;
        state.correlation_counts.assign(600, 0.0);
        // For the row without valued bins lowest is -1, so the condition b >= 0 ends the loop
        // before it can index the vector.
        for (int b = c.lowest; b >= 0 && b <= c.highest; ++b) state.correlation_counts[b] = -0.25;
        const std::vector<std::string> lines = lines_of(format_correlation_file(state));
        ASSERT_EQ(static_cast<int>(lines.size()), c.last - c.first + 1) << c.what;
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
            const int b = c.first + k;
            char expected[64];
            std::snprintf(expected, sizeof expected, "%lf\t%lf", b * 0.04 + (-12.0),
                          state.correlation_counts[b]);
            EXPECT_EQ(lines[k], expected) << c.what << ", bin " << b;
        }
        // Holds only where a zero line precedes the valued bins. With bin 0 valued the first line
        // already has a value, and in the row without valued bins 0 < -1 is false.
        if (c.first < c.lowest) {
            EXPECT_EQ(lines.front().substr(lines.front().find('\t')), "\t0.000000") << c.what;
        }
        // Here the row without valued bins needs its own guard, since 599 > -1 would let it
        // through although it has no valued stretch to frame.
        if (c.last > c.highest && c.lowest >= 0) {
            EXPECT_EQ(lines.back().substr(lines.back().find('\t')), "\t0.000000") << c.what;
        }
    }
}

// With all 600 bins valued, line k is bin k, so the literals pin both the origin and the width:
// bin 300 lies at 300 * 0.04 - 12 = 0, and the last one at 599 * 0.04 - 12 = 11.96, one width
// short of 12.
TEST(CorrelationFile, AbscissaIsTheLogDistanceAtTheBinsLowerEdge) {
    DivergenceState state;
    state.correlation_counts.assign(600, -1.5);
    const std::vector<std::string> lines = lines_of(format_correlation_file(state));
    ASSERT_EQ(lines.size(), 600u);
    EXPECT_EQ(lines[0], "-12.000000\t-1.500000");
    EXPECT_EQ(lines[9], "-11.640000\t-1.500000");
    EXPECT_EQ(lines[300], "0.000000\t-1.500000");
    EXPECT_EQ(lines[599], "11.960000\t-1.500000");
}

// In a constant series all embedded points coincide, so each pair is at distance zero. No bin then
// ends with a value, and the file takes the same form as the "none valued" row above, this time
// reached through the engine.
TEST(CorrelationFile, ConstantSeriesWritesAll600BinsAsZero) {
    const RunSpec run = make_run("FLAT", "DAT", 60, 2, 1, 3, 5);
    DivergenceState state = create_divergence_state(run).value();
    state.series.assign(60, 4.25);
    NoKeys keys;
    ASSERT_EQ(compute_divergence(run, state, keys), LoopEnd::finished);
    ASSERT_TRUE(finish_sums(state));
    const std::vector<std::string> lines = lines_of(format_correlation_file(state));
    ASSERT_EQ(lines.size(), 600u);
    for (const std::string& line : lines) EXPECT_EQ(line.substr(line.find('\t')), "\t0.000000");
}

TEST(CorrelationFile, RealRunIsFramedByZeroLines) {
    const int n = 400;
    const RunSpec run = make_run("HENON", "DAT", n, 2, 1, 5, 10);
    DivergenceState state = create_divergence_state(run).value();
    double x = 0.1, y = 0.0;
    for (int i = 0; i < n; ++i) {
        // The Henon map needs the old x twice: next is computed before y changes, and y is taken
        // from x before x is overwritten. Another order gives a different series.
        const double next = 1.0 - 1.4 * x * x + y;
        y = 0.3 * x;
        x = next;
        state.series[i] = x;
    }
    NoKeys keys;
    compute_divergence(run, state, keys);
    ASSERT_TRUE(finish_sums(state));
    const std::vector<std::string> lines = lines_of(format_correlation_file(state));
    // Two zero lines and at least one valued line between them; with fewer lines the loop below
    // would check nothing and the test would pass empty.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().substr(lines.front().find('\t')), "\t0.000000");
    EXPECT_EQ(lines.back().substr(lines.back().find('\t')), "\t0.000000");
    // Lines strictly between the first and the last must be nonzero, so the valued bins of this
    // series form one stretch without gaps and the zero lines are exactly the frame.
    for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
        EXPECT_NE(lines[k].substr(lines[k].find('\t')), "\t0.000000") << "line " << k;
    }
}

// ---------------------------------------------------------------- divergence file

TEST(DivergenceFile, OneLinePerStepFromZeroToDivergeT) {
    DivergenceState state;
    // The line count follows the length of divergence_sums, which is divergeT + 1 because step 0
    // is included: 301 lines for 300 steps. The counts are left unset, as the file carries the
    // sums alone.
    state.divergence_sums.assign(301, 0.0);
    state.divergence_sums[0] = -3.1234567;
    state.divergence_sums[300] = 1.5;
    const std::vector<std::string> lines = lines_of(format_divergence_file(state));
    ASSERT_EQ(lines.size(), 301u);
    EXPECT_EQ(lines[0], "-3.123457");
    EXPECT_EQ(lines[1], "0.000000");
    EXPECT_EQ(lines[300], "1.500000");
}

// ---------------------------------------------------------------- continuation file

// N = 5, m = 2, J = 1: nref = 4; divergeT = 1.
struct SmallStop {
    RunSpec run = make_run("LORENZ", "DAT", 5, 2, 1, 0, 1);
    DivergenceState state;
    SmallStop() {
        state = create_divergence_state(run).value();
        state.elapsed_ticks = 123;
        // The numbers must agree with each other, or the reader refuses the text. Below next
        // reference 2 lie point 0, processed, and point 1, flagged as a neighbour: 1 processed + 1
        // flagged = 2. The bins hold 1 + 2 = 3 pairs, as many as point 0 has other reference
        // points.
        state.next_reference = 2;
        state.processed_count = 1;
        state.correlation_counts[0] = 1.0;
        state.correlation_counts[310] = 2.0;
        state.neighbour_flags[1] = 1;
        // One entry for each step 0..divergeT. A count may not exceed the processed points (here
        // 1), and a step with count 0 must have the sum 0.
        state.divergence_counts = {1, 0};
        state.divergence_sums = {-3.5, 0.0};
    }
};

// The text expected for SmallStop, spelled out instead of taken from format_continuation, so that
// an error made alike by writer and reader cannot cancel out in a round trip.
std::string small_stop_text() {
    std::string text = "123\nLORENZ\tDAT\n1\t3\n5\t2\t1\t0\t1\n2\t1\n";
    for (int b = 0; b < 600; ++b) text += b == 0 ? "1.000000\n" : b == 310 ? "2.000000\n" : "0.000000\n";
    text += "0\n1\n0\n0\n";
    text += "1\t-3.500000\n0\t0.000000\n";
    return text;
}

TEST(ContinuationFile, ExactTextWithLineFeedsOnly) {
    const SmallStop stop;
    const std::string text = format_continuation(stop.run, stop.state);
    EXPECT_EQ(text, small_stop_text());
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

// Writes, reads and writes again, and the second text must equal the first. The empty extension is
// included because it leaves an empty field after the tab on the names line, and a data file name
// without a dot.
TEST(ContinuationFile, RoundTrip) {
    for (const char* extension : {"DAT", ""}) {
        SmallStop stop;
        stop.run.data_extension = extension;
        // Exactly six decimals, as many as the text holds, so the value read back is the same
        // double and can be compared with ==.
        stop.state.divergence_sums = {-12345.678901, 0.0};
        const std::string text = format_continuation(stop.run, stop.state);
        const auto restored = parse_continuation(text, "LORENZ.CNT");
        ASSERT_TRUE(restored) << "extension '" << extension << "': " << restored.message();
        const RunSpec& r = restored->run;
        EXPECT_EQ(r.data_root, "LORENZ");
        EXPECT_EQ(r.data_extension, extension);
        EXPECT_EQ(r.data_file_name(), *extension ? std::string("LORENZ.") + extension : "LORENZ");
        EXPECT_EQ(r.tsN, 1);
        EXPECT_EQ(r.nTS, 3);
        EXPECT_EQ(r.N, 5);
        EXPECT_EQ(r.m, 2);
        EXPECT_EQ(r.J, 1);
        EXPECT_EQ(r.mp, 0);
        EXPECT_EQ(r.divergeT, 1);
        const DivergenceState& s = restored->state;
        EXPECT_EQ(s.elapsed_ticks, 123);
        EXPECT_EQ(s.next_reference, 2);
        EXPECT_EQ(s.processed_count, 1);
        EXPECT_EQ(s.correlation_counts, stop.state.correlation_counts);
        EXPECT_EQ(s.neighbour_flags, stop.state.neighbour_flags);
        EXPECT_EQ(s.divergence_counts, stop.state.divergence_counts);
        EXPECT_EQ(s.divergence_sums, stop.state.divergence_sums);
        EXPECT_EQ(s.series, std::vector<double>(5, 0.0)) << "the series is read again, not saved";
        EXPECT_EQ(format_continuation(r, s), text);
    }
}

// The upper end of the accepted ticks; one more, 2146959360, is among the rejected rows of
// MismatchingLinesAreRejected, though it would still fit 32 bits.
TEST(ContinuationFile, TheLongestTimeATimeTextShowsIsRestored) {
    std::vector<std::string> lines = lines_of(small_stop_text());
    lines[0] = "2146959359";  // 32767:59:59
    const auto restored = parse_continuation(join_lines(lines), "LORENZ.CNT");
    ASSERT_TRUE(restored) << restored.message();
    EXPECT_EQ(restored->state.elapsed_ticks, longest_elapsed_ticks);
}

TEST(ContinuationFile, CarriageReturnsBeforeLineFeedsAreTolerated) {
    std::string text;
    for (const std::string& line : lines_of(small_stop_text())) text += line + "\r\n";
    const auto restored = parse_continuation(text, "LORENZ.CNT");
    ASSERT_TRUE(restored) << restored.message();
    // The extension is the last field of its line, so a carriage return that was not removed would
    // show up here as a fourth character.
    EXPECT_EQ(restored->run.data_extension, "DAT");
    EXPECT_EQ(restored->state.divergence_sums[0], -3.5);
}

// Cuts run from the empty text to the one that lacks just the final line feed. That last cut still
// has all 611 lines with their full contents, so the reader has to insist on the closing line
// feed.
TEST(ContinuationFile, EveryTruncationIsRejected) {
    const std::string text = small_stop_text();
    for (std::size_t length = 0; length < text.size(); ++length) {
        const auto restored = parse_continuation(text.substr(0, length), "X.CNT");
        ASSERT_FALSE(restored) << "cut after " << length << " of " << text.size() << " bytes";
        EXPECT_EQ(restored.message(), "CORRUPT CONTINUATION FILE: X.CNT");
    }
}

TEST(ContinuationFile, MismatchingLinesAreRejected) {
    // Line numbers count from 0: 0 ticks, 1 names, 2 series, 3 embedding, 4 counters,
    // 5..604 bins, 605..608 flags, 609..610 divergence.
    struct Case {
        const char* what;
        int line;
        const char* replacement;
    } cases[] = {
        {"ticks not a number", 0, "abc"},
        {"ticks negative", 0, "-5"},
        {"ticks beyond 32 bits", 0, "2147483648"},
        {"ticks beyond what a time text shows", 0, "2146959360"},
        {"ticks of the largest 32-bit number", 0, "2147483647"},
        {"ticks with trailing text", 0, "123x"},
        {"ticks with a plus sign", 0, "+123"},
        {"names without a tab", 1, "LORENZ DAT"},
        {"names with two tabs", 1, "LORENZ\tDAT\tX"},
        {"root too long", 1, "ABCDEFGHI\tDAT"},
        {"extension too long", 1, "LORENZ\tDATA"},
        // A fresh run makes roots with a space ("my data.dat"), never with a control character.
        {"root with a control character", 1, "LOR\x01ENZ\tDAT"},
        {"root with a dot", 1, "LOR.ENZ\tDAT"},
        {"tsN 0", 2, "0\t3"},
        {"tsN above nTS", 2, "4\t3"},
        {"series line with one field", 2, "1"},
        {"series line with three fields", 2, "1\t3\t5"},
        {"series separated by a space", 2, "1 3"},
        {"N beyond 16 bits", 3, "40000\t2\t1\t0\t1"},
        {"m 0", 3, "5\t0\t1\t0\t1"},
        {"J negative", 3, "5\t2\t-1\t0\t1"},
        {"mp negative", 3, "5\t2\t1\t-1\t1"},
        {"divergeT negative", 3, "5\t2\t1\t0\t-1"},
        {"nref 0", 3, "5\t2\t5\t0\t1"},
        {"embedding with four fields", 3, "5\t2\t1\t0"},
        {"real number as integer", 3, "5.0\t2\t1\t0\t1"},
        {"next_reference beyond nref", 4, "5\t1"},
        {"next_reference negative", 4, "-1\t0"},
        {"processed beyond next_reference", 4, "2\t3"},
        {"processed negative", 4, "2\t-1"},
        {"bin count not a number", 5, "x"},
        {"bin count negative", 5, "-1.000000"},
        {"bin count not whole", 5, "1.500000"},
        {"bin count infinite", 5, "inf"},
        {"bin count nan", 5, "nan"},
        {"bin count empty", 300, ""},
        {"bin count with a leading space", 6, " 0.000000"},
        {"flag 2", 606, "2"},
        {"flag negative", 605, "-1"},
        {"flag as real number", 605, "0.0"},
        {"divergence count negative", 609, "-1\t-3.500000"},
        {"divergence count beyond the processed points", 609, "2\t-3.500000"},
        {"divergence sum not a number", 609, "1\tabc"},
        {"divergence line without tab", 610, "0 0.000000"},
        {"divergence line with extra field", 610, "0\t0.000000\t0"},
        {"divergence sum infinite", 609, "1\tinf"},
        {"divergence sum nan", 609, "1\tnan"},
        {"a sum at a step without terms", 610, "0\t-1.000000"},
        {"lower-case root", 1, "lorenz\tDAT"},
        {"lower-case extension", 1, "LORENZ\tdat"},
        {"root with a dot", 1, "LOR.ENZ\tDAT"},
        {"own name of more than 8 after a folder", 1, "data/ABCDEFGHI\tDAT"},
        {"next reference 0", 4, "0\t0"},
        {"nothing processed", 4, "2\t0"},
        {"more flags than processed points", 607, "1"},
        {"a point below the next one neither flagged nor processed", 606, "0"},
        {"more pairs than the processed points examine", 5, "5.000000"},
        {"a bin count beyond exact doubles", 5, "100000000000000000.000000"},
    };
    const std::vector<std::string> good = lines_of(small_stop_text());
    // Guards the line numbers in the table: if the layout of the small text changes, the test
    // stops here instead of damaging other lines than the rows describe.
    ASSERT_EQ(good.size(), 611u);
    for (const Case& c : cases) {
        // A fresh copy for each row, so a rejection is owed to that row's edit and not to an
        // earlier one.
        std::vector<std::string> lines = good;
        lines.at(c.line) = c.replacement;
        const auto restored = parse_continuation(join_lines(lines), "BAD.CNT");
        ASSERT_FALSE(restored) << c.what;
        EXPECT_EQ(restored.message(), "CORRUPT CONTINUATION FILE: BAD.CNT") << c.what;
    }
}

// Lines that are well formed but contradict each other. Step 1 may not have more terms than step
// 0; a processed point must have left a pair in some bin; and next reference 4 with 1 processed
// and 1 flagged point leaves points 2 and 3 unaccounted for, with fewer than half of the 4 points
// processed to explain an early end.
TEST(ContinuationFile, EditsOfSeveralLinesThatNoStoppedLoopLeavesAreRejected) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> edits;
    } cases[] = {
        {"step counts rising", {{609, "0\t0.000000"}, {610, "1\t-3.500000"}}},
        {"no pair counted", {{5, "0.000000"}, {315, "0.000000"}}},
        {"next reference moved beyond unprocessed points", {{4, "4\t1"}}},
    };
    const std::vector<std::string> good = lines_of(small_stop_text());
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        for (const auto& [line, text] : c.edits) lines.at(line) = text;
        const auto restored = parse_continuation(join_lines(lines), "BAD.CNT");
        ASSERT_FALSE(restored) << c.what;
        EXPECT_EQ(restored.message(), "CORRUPT CONTINUATION FILE: BAD.CNT") << c.what;
    }
}

// Esc in the iteration that ends the loop (half the points processed) saves
// next_reference = nref with the points after that iteration never visited; such a
// file resumes to the end at once.
TEST(ContinuationFile, AStopInTheLastIterationIsRestored) {
    const RunSpec run = make_run("LORENZ", "DAT", 300, 2, 1, 3, 10);
    const std::vector<double> x = testing_fixtures::make_series(testing_fixtures::Series::henon, 300);
    DivergenceState whole = testing_fixtures::make_state(run, x);
    // The first run is there to count the polls. The second run is identical up to its last poll
    // and answers Esc there, which puts the stop in the iteration that ends the loop.
    testing_fixtures::ScriptedMonitor counting;
    ASSERT_EQ(compute_divergence(run, whole, counting), LoopEnd::finished);

    DivergenceState stopped = testing_fixtures::make_state(run, x);
    testing_fixtures::ScriptedMonitor last_poll({counting.polls});
    ASSERT_EQ(compute_divergence(run, stopped, last_poll), LoopEnd::stopped);
    // Makes sure the case of interest was reached: stopped is reported, yet next_reference already
    // stands at the end.
    ASSERT_EQ(stopped.next_reference, run.reference_count());
    auto restored = parse_continuation(format_continuation(run, stopped), "LORENZ.CNT");
    ASSERT_TRUE(restored) << restored.message();
    DivergenceState resumed = std::move(restored->state);
    // The series is not part of the continuation text, so it has to be put back before the loop is
    // entered again.
    resumed.series = x;
    NoKeys keys;
    ASSERT_EQ(compute_divergence(run, resumed, keys), LoopEnd::finished);
    // Resuming must add nothing: had the points skipped at the end been visited after all, the
    // counts would exceed those of the uninterrupted run.
    EXPECT_EQ(resumed.correlation_counts, whole.correlation_counts);
    EXPECT_EQ(resumed.neighbour_flags, whole.neighbour_flags);
}

TEST(ContinuationFile, ARunAFreshStartRefusesIsRefusedWithItsMessage) {
    // The mean period raised until reference point 0 has no candidate.
    std::vector<std::string> lines = lines_of(small_stop_text());
    // Only mp changes, from 0 to 4, so nref stays 4 and the number of lines still fits. Point 0
    // can be at most 3 positions from another point, which leaves it no candidate. The reader
    // answers with the reason instead of the general corruption message.
    lines[3] = "5\t2\t1\t4\t1";
    const auto restored = parse_continuation(join_lines(lines), "X.CNT");
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.message(), "NO PAIRS TO EXAMINE: MEAN PERIOD 4, 4 REFERENCE POINTS");
}

// A folder part may hold dots, spaces and lower-case letters, all kept as written. The rules for
// the root apply to the name after the last slash: the rejected rows have a dot, lower case or
// nine characters there.
TEST(ContinuationFile, ARootWithAFolderIsRestoredAsWritten) {
    std::vector<std::string> lines = lines_of(small_stop_text());
    lines[1] = "./My Data/LORENZ\tDAT";
    const auto restored = parse_continuation(join_lines(lines), "X.CNT");
    ASSERT_TRUE(restored) << restored.message();
    EXPECT_EQ(restored->run.data_root, "./My Data/LORENZ");
}

TEST(ContinuationFile, NoRunWritesOneLargerThanTheLimitItsHeaderSets) {
    // Runs at their longest numbers, with carriage returns: the limit follows the
    // reference points and the steps, and the header fits its own limit.
    struct Case {
        int N, m, J, divergeT;
    };
    for (const Case c : {Case{32767, 1, 1, 32767}, Case{1000, 1, 1, 0}, Case{100000, 3, 1, 2}}) {
        RunSpec run = make_run("LORENZ", "DAT", c.N, c.m, c.J, 1, c.divergeT);
        // The longest name the test tries: a folder of 4000 characters, a slash and an own name of
        // the full 8 characters.
        run.data_root = std::string(4000, 'f') + "/ABCDEFGH";
        // The smallest 32-bit number is the longest to write, a minus sign and ten digits. It is
        // spelled as a difference because 2147483648 alone does not fit an int. The values here
        // need not describe a possible stop, since only their length matters and the text is read
        // back no further than its header.
        run.tsN = run.nTS = -2147483647 - 1;
        DivergenceState state = create_divergence_state(run).value();
        state.elapsed_ticks = longest_elapsed_ticks;
        state.next_reference = state.processed_count = -2147483647 - 1;
        for (double& count : state.correlation_counts) count = 9007199254740992.0;
        for (std::int32_t& count : state.divergence_counts) count = -2147483647 - 1;
        // Written without an exponent this takes 309 digits before the point, so the divergence
        // lines dominate the size when divergeT is 32767.
        for (double& sum : state.divergence_sums) sum = -1.7e308;
        std::string text;
        const std::vector<std::string> lines = lines_of(format_continuation(run, state));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            text += lines[k] + "\r\n";
            if (k == 4) {
                EXPECT_LE(text.size(), largest_continuation_header_bytes) << c.N;
            }
        }
        EXPECT_LE(text.size(), largest_continuation_bytes(run)) << c.N;
        const auto header = parse_continuation_header(text, "X.CNT");
        ASSERT_TRUE(header) << header.message();
        // The limit worked out from the header read back must equal the one from the run itself,
        // so the header alone is enough to bound the size of the whole text.
        EXPECT_EQ(largest_continuation_bytes(*header), largest_continuation_bytes(run));
    }
}

TEST(ContinuationFile, ValuesAboveSixteenBitsAreRestoredAsWritten) {
    // A run of 100000 points stopped once past the 16-bit counts.
    RunSpec run = make_run("LONG", "DAT", 100000, 2, 1, 5, 35000);
    DivergenceState state = create_divergence_state(run).value();
    // As many points processed as lie below the next one, with no flag set, and 33000 is just
    // above the 16-bit maximum of 32767.
    state.next_reference = 33000;
    state.processed_count = 33000;
    // Above 32 bits but still possible: 33000 processed points with 99998 partners each allow
    // about 3.3e9 pairs.
    state.correlation_counts[100] = 3e9;
    state.divergence_counts[0] = 33000;
    state.divergence_sums[0] = -1.5;
    const std::string text = format_continuation(run, state);
    const auto restored = parse_continuation(text, "LONG.CNT");
    ASSERT_TRUE(restored) << restored.message();
    EXPECT_EQ(restored->run.N, 100000);
    EXPECT_EQ(restored->run.divergeT, 35000);
    EXPECT_EQ(restored->state.next_reference, 33000);
    EXPECT_EQ(restored->state.divergence_counts[0], 33000);
    EXPECT_EQ(format_continuation(restored->run, restored->state), text);
    // Past 32 bits is corrupt.
    std::vector<std::string> lines = lines_of(text);
    // One more than the largest signed 32-bit number.
    lines[3] = "2147483648\t2\t1\t5\t35000";  // N
    EXPECT_EQ(parse_continuation(join_lines(lines), "LONG.CNT").message(), "CORRUPT CONTINUATION FILE: LONG.CNT");
}

TEST(ContinuationFile, MissingOrExtraLinesAreRejected) {
    const std::vector<std::string> good = lines_of(small_stop_text());
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases;
    cases.push_back({"extra line at the end", good});
    // A copy of the valid last line, so nothing but the number of lines is wrong.
    cases.back().lines.push_back("0\t0.000000");
    cases.push_back({"empty line at the end", good});
    cases.back().lines.push_back("");
    cases.push_back({"one bin missing", good});
    cases.back().lines.erase(cases.back().lines.begin() + 7);
    cases.push_back({"one flag too many", good});
    cases.back().lines.insert(cases.back().lines.begin() + 605, "0");
    cases.push_back({"last divergence line missing", good});
    cases.back().lines.pop_back();
    for (const Case& c : cases) {
        EXPECT_FALSE(parse_continuation(join_lines(c.lines), "BAD.CNT")) << c.what;
    }
    // Text after the final line feed is refused even without a line feed of its own.
    EXPECT_FALSE(parse_continuation(small_stop_text() + "trailing", "BAD.CNT"));
    EXPECT_FALSE(parse_continuation("", "BAD.CNT"));
}

}  // namespace
}  // namespace drivano
