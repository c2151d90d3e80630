// Recognising the command-line forms, splitting data names, batch lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
        {{"./runs.bat"}, CommandForm::batch_file},
        {{"a.longer.folder/x.cnt"}, CommandForm::continuation_file},
        {{"Data/abcdefghij.bat"}, CommandForm::usage},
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
        // A folder is kept as typed; the rule applies to the name after it.
        {"./x.dat", "./X", "DAT"}, {"Data/lorenz.dat", "Data/LORENZ", "DAT"},
        {"a.b/c.d/abcdefghij.dat", "a.b/c.d/ABCDEFGH", ""}, {"/tmp/x", "/tmp/X", ""},
    };
    for (const Case& c : cases) {
        RunSpec run;
        split_data_name(c.name, run);
        EXPECT_EQ(run.data_root, c.root) << c.name;
        EXPECT_EQ(run.data_extension, c.extension) << c.name;
    }
}

TEST(CommandLine, ParsesNumbersLikeAtoiWithinThirtyTwoBits) {
    EXPECT_EQ(parse_integer_argument("  -12x"), -12);
    EXPECT_EQ(parse_integer_argument("abc"), 0);
    EXPECT_EQ(parse_integer_argument("+32767"), 32767);
    EXPECT_EQ(parse_integer_argument("40000"), 40000);
    EXPECT_EQ(parse_integer_argument("+2147483647"), 2147483647);
    EXPECT_EQ(parse_integer_argument("-2147483648"), INT32_MIN);
    EXPECT_FALSE(parse_integer_argument("2147483648"));
    EXPECT_FALSE(parse_integer_argument("-2147483649"));
    EXPECT_FALSE(parse_integer_argument("99999999999999999999"));

    const char* args[] = {"lorenz.dat", "1", "3", "1000000", "5", "7", "114", "300"};
    RunSpec run;
    EXPECT_TRUE(parse_run_arguments(args, run));
    EXPECT_EQ(run.data_root, "LORENZ");
    EXPECT_EQ(run.N, 1000000);
    EXPECT_EQ(run.divergeT, 300);
    const char* too_big[] = {"lorenz.dat", "1", "3", "3000000000", "5", "7", "114", "300"};
    EXPECT_EQ(parse_run_arguments(too_big, run).message(),
              "PARAMETER OUT OF RANGE: N = 3000000000 (NUMBERS FROM -2147483648 TO 2147483647)");
}

namespace {
std::string malformed(int line) { return "ERROR READING BATCH FILE: RUNS.BAT (LINE " + std::to_string(line) + ")"; }
std::string out_of_range(int line) {
    return "PARAMETER OUT OF RANGE IN BATCH FILE: RUNS.BAT (LINE " + std::to_string(line) +
           ") (NUMBERS FROM -2147483648 TO 2147483647)";
}

// What reading a batch text gives, up to its end or first failure: "run" for each
// run read, then "end" or the failure's message.
std::vector<std::string> read_all(const std::string& text, std::vector<RunSpec>& runs) {
    BatchReader batch(text, "RUNS.BAT");
    std::vector<std::string> outcomes;
    for (;;) {
        const common::Result<std::optional<RunSpec>> line = batch.next_run();
        if (!line) {
            outcomes.push_back(line.message());
            return outcomes;
        }
        if (!line.value()) {
            outcomes.push_back("end");
            return outcomes;
        }
        outcomes.push_back("run");
        runs.push_back(*line.value());
    }
}

using Outcomes = std::vector<std::string>;
}  // namespace

TEST(BatchLines, ReadsRunsAcrossAnyWhiteSpace) {
    std::vector<RunSpec> runs;
    auto results = read_all("lorenz.dat 1 3 5000 1 11 114 300\n\n  henon 2 2\n 100 2 1 0 10", runs);
    ASSERT_EQ(results, (Outcomes{"run", "run", "end"}));
    EXPECT_EQ(runs[0].data_root, "LORENZ");
    EXPECT_EQ(runs[0].J, 11);
    EXPECT_EQ(runs[1].data_root, "HENON");
    EXPECT_EQ(runs[1].data_extension, "");
    EXPECT_EQ(runs[1].divergeT, 10);

    runs.clear();
    EXPECT_EQ(read_all("", runs), (Outcomes{"end"}));
    EXPECT_EQ(read_all(" \r\n\t\n", runs), (Outcomes{"end"}));
}

TEST(BatchLines, RejectsShortAndOverlongLines) {
    std::vector<RunSpec> runs;
    // The line named is the one the bad run's name is on, counted from 1 (blank lines too).
    // Seven numbers, then the next line's name where the eighth field should be.
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114\nb.dat 1 3 5000 2 11 114 300\n", runs).back(), malformed(1));
    // Formatted input stops a number at its first non-digit: "x00" starts the next run.
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114 3x00\n", runs), (Outcomes{"run", malformed(1)}));
    EXPECT_EQ(read_all("abcdefghijklmnop.dat 1 3 5000 1 11 114 300\n", runs).back(), malformed(1));
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114 300\n\r\n  a.dat 1 3 2147483648 1 11 114 300\n", runs).back(),
              out_of_range(3));
    runs.clear();
    EXPECT_EQ(read_all("a.dat 1 3 2147483647 1 11 114 300\n", runs), (Outcomes{"run", "end"}));
    EXPECT_EQ(runs.at(0).N, 2147483647);
    // A line cut short by the end of the file.
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114 300\nb.dat 1 3", runs), (Outcomes{"run", malformed(2)}));
    // A run whose fields go on over three lines: named by its first.
    EXPECT_EQ(read_all("a.dat 1 3 5000 1 11 114 300\n\nb.dat 1 3\n5000 2\n11 114 300\nc.dat 1 x\n", runs),
              (Outcomes{"run", "run", malformed(6)}));
}

TEST(RunChecks, RefuseParametersThatLeaveTheArrays) {
    auto run_with = [](int tsN, int nTS, int N, int m, int J, int mp) {
        RunSpec run;
        run.data_root = "X";
        run.tsN = tsN, run.nTS = nTS, run.N = N, run.m = m, run.J = J, run.mp = mp, run.divergeT = 10;
        const common::Result<void> check = check_run_parameters(run);
        return check ? std::string("sound") : check.message();
    };
    EXPECT_EQ(run_with(1, 1, 100, 2, 1, 5), "sound");
    EXPECT_EQ(run_with(0, 1, 100, 2, 1, 5), "INVALID SERIES NUMBER: 0 OF 1");
    EXPECT_EQ(run_with(3, 2, 100, 2, 1, 5), "INVALID SERIES NUMBER: 3 OF 2");
    EXPECT_EQ(run_with(1, 1, 100, 0, 1, 5), "INVALID EMBEDDING DIMENSION: 0");
    EXPECT_EQ(run_with(1, 1, 100, 2, -1, 5), "INVALID RECONSTRUCTION DELAY: -1");
    EXPECT_EQ(run_with(1, 1, 100, 2, 1, -5), "INVALID MEAN PERIOD: -5");
    EXPECT_EQ(run_with(1, 1, 10, 1, 1, 10), "NO PAIRS TO EXAMINE: MEAN PERIOD 10, 10 REFERENCE POINTS");
    EXPECT_EQ(run_with(1, 1, 10, 1, 1, 9), "sound");
    // mp = 0 excludes the point itself: one vector has no pair, two have one.
    EXPECT_EQ(run_with(1, 1, 1, 1, 1, 0), "NO PAIRS TO EXAMINE: MEAN PERIOD 0, 1 REFERENCE POINTS");
    EXPECT_EQ(run_with(1, 1, 2, 1, 1, 0), "sound");
    // Nothing runs out of memory for these: each is a parameter's own message.
    EXPECT_EQ(run_with(1, 1, 0, 2, 1, 5), "INVALID NUMBER OF POINTS: 0");
    EXPECT_EQ(run_with(1, 1, -4, 2, 1, 5), "INVALID NUMBER OF POINTS: -4");
    EXPECT_EQ(run_with(1, 1, 10, 20, 1, 0), "NO PAIRS TO EXAMINE: 10 POINTS GIVE NO REFERENCE POINT AT m = 20, J = 1");
    EXPECT_EQ(run_with(1, 1, 10, 2, 10, 0), "NO PAIRS TO EXAMINE: 10 POINTS GIVE NO REFERENCE POINT AT m = 2, J = 10");
    RunSpec backwards;
    backwards.data_root = "X";
    backwards.tsN = 1, backwards.nTS = 1, backwards.N = 100, backwards.m = 2, backwards.J = 1, backwards.divergeT = -1;
    EXPECT_EQ(check_run_parameters(backwards).message(), "INVALID DIVERGENCE TIME: -1");
}
