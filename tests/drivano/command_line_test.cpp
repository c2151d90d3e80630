// Recognising the command-line forms, splitting data names, batch lines.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "drivano/command_line.h"

using namespace drivano;

TEST(CommandLine, RecognisesTheThreeForms) {
    struct Case { std::vector<const char*> args; CommandForm form; };
    const Case cases[] = {
        {{}, CommandForm::usage},
        {{"a", "b"}, CommandForm::usage},
        {{"a", "1", "1", "1", "1", "1", "1"}, CommandForm::usage},
        {{"a", "1", "1", "1", "1", "1", "1", "1", "1"}, CommandForm::usage},
        {{"lorenz.dat"}, CommandForm::usage},
        {{"runs.bat"}, CommandForm::batch_file},
        {{"RUNS.BAT"}, CommandForm::batch_file},
        {{"x.cnt"}, CommandForm::continuation_file},
        {{"x.cntx"}, CommandForm::usage},
        {{"x.bats"}, CommandForm::usage},
        {{"abcdefghij.bat"}, CommandForm::usage},  // the '.' is not among the first ten
        {{"abcdefghi.bat"}, CommandForm::batch_file},
        {{"runs.bat", "1", "1", "1", "1", "1", "1", "1"}, CommandForm::single_run},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recognise_form(static_cast<int>(c.args.size()), c.args.data()), c.form)
            << (c.args.empty() ? "(none)" : c.args[0]) << " with " << c.args.size() << " arguments";
    }
}

TEST(CommandLine, SplitsDataNames) {
    struct Case { const char* name; const char* root; const char* extension; };
    const Case cases[] = {
        {"lorenz.dat", "LORENZ", "DAT"}, {"lorenz", "LORENZ", ""},
        {"abcdefghi.dat", "ABCDEFGH", "DAT"}, {"abcdefghij.dat", "ABCDEFGH", ""},
        {"a.longer", "A", "LON"}, {"x.", "X", ""}, {".dat", "", "DAT"},
    };
    for (const Case& c : cases) {
        RunSpec run;
        split_data_name(c.name, run);
        EXPECT_EQ(run.data_root, c.root) << c.name;
        EXPECT_EQ(run.data_extension, c.extension) << c.name;
    }
}

TEST(CommandLine, ParsesNumbersLikeAtoiWithinSixteenBits) {
    EXPECT_EQ(parse_short_argument("  -12x"), -12);
    EXPECT_EQ(parse_short_argument("abc"), 0);
    EXPECT_EQ(parse_short_argument("+32767"), 32767);
    EXPECT_EQ(parse_short_argument("-32768"), -32768);
    EXPECT_FALSE(parse_short_argument("32768"));
    EXPECT_FALSE(parse_short_argument("99999999999999999999"));

    const char* args[] = {"lorenz.dat", "1", "3", "5000", "5", "7", "114", "300"};
    RunSpec run;
    EXPECT_EQ(parse_run_arguments(args, run), "");
    EXPECT_EQ(run.data_root, "LORENZ");
    EXPECT_EQ(run.N, 5000);
    EXPECT_EQ(run.divergeT, 300);
    const char* too_big[] = {"lorenz.dat", "1", "3", "70000", "5", "7", "114", "300"};
    EXPECT_EQ(parse_run_arguments(too_big, run), "PARAMETER OUT OF RANGE: N = 70000");
}

namespace {
std::vector<BatchLine> read_all(const std::string& text, std::vector<RunSpec>& runs) {
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    std::vector<BatchLine> results;
    for (;;) {
        RunSpec run;
        BatchLine line = read_batch_line(file, run);
        results.push_back(line);
        if (line != BatchLine::run) break;
        runs.push_back(run);
    }
    std::fclose(file);
    return results;
}
}  // namespace

TEST(BatchLines, ReadsRunsAcrossAnyWhiteSpace) {
    std::vector<RunSpec> runs;
    auto results = read_all("lorenz.dat 1 3 5000 1 11 114 300\n\n  henon 2 2\n 100 2 1 0 10", runs);
    ASSERT_EQ(results, (std::vector<BatchLine>{BatchLine::run, BatchLine::run, BatchLine::end_of_file}));
    EXPECT_EQ(runs[0].data_root, "LORENZ");
    EXPECT_EQ(runs[0].J, 11);
    EXPECT_EQ(runs[1].data_root, "HENON");
    EXPECT_EQ(runs[1].data_extension, "");
    EXPECT_EQ(runs[1].divergeT, 10);

    runs.clear();
    EXPECT_EQ(read_all("", runs), (std::vector<BatchLine>{BatchLine::end_of_file}));
}

TEST(BatchLines, RejectsShortAndOverlongLines) {
    std::vector<RunSpec> runs;
    // Seven numbers, then the next line's name where the eighth field should be.
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114\nb.dat 1 3 5000 2 11 114 300\n", runs).back(), BatchLine::malformed);
    // Formatted input stops a number at its first non-digit: "x00" starts the next run.
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114 3x00\n", runs),
              (std::vector<BatchLine>{BatchLine::run, BatchLine::malformed}));
    EXPECT_EQ(read_all("abcdefghijklmnop.dat 1 3 5000 1 11 114 300\n", runs).back(), BatchLine::malformed);
    EXPECT_EQ(read_all("a.dat 1 3 70000 1 11 114 300\n", runs).back(), BatchLine::out_of_range);
}

TEST(RunChecks, RefuseParametersThatLeaveTheArrays) {
    auto run_with = [](int tsN, int nTS, int N, int m, int J, int mp) {
        RunSpec run;
        run.data_root = "X";
        run.tsN = tsN, run.nTS = nTS, run.N = N, run.m = m, run.J = J, run.mp = mp, run.divergeT = 10;
        return check_run_parameters(run);
    };
    EXPECT_EQ(run_with(1, 1, 100, 2, 1, 5), "");
    EXPECT_EQ(run_with(0, 1, 100, 2, 1, 5), "INVALID SERIES NUMBER: 0 OF 1");
    EXPECT_EQ(run_with(3, 2, 100, 2, 1, 5), "INVALID SERIES NUMBER: 3 OF 2");
    EXPECT_EQ(run_with(1, 1, 100, 0, 1, 5), "INVALID EMBEDDING DIMENSION: 0");
    EXPECT_EQ(run_with(1, 1, 100, 2, -1, 5), "INVALID RECONSTRUCTION DELAY: -1");
    EXPECT_EQ(run_with(1, 1, 100, 2, 1, -5), "INVALID MEAN PERIOD: -5");
    EXPECT_EQ(run_with(1, 1, 10, 1, 1, 10), "NO PAIRS TO EXAMINE: MEAN PERIOD 10, 10 REFERENCE POINTS");
    EXPECT_EQ(run_with(1, 1, 10, 1, 1, 9), "");
    EXPECT_EQ(run_with(1, 1, 10, 20, 1, 0), "");  // nref <= 0 is left to the allocation check
}
