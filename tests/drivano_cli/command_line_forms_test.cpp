// The real DRIVANO binary without a terminal: command-line forms, batch runs,
// and the fatal messages of bad input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "drivano/engine/engine.h"
#include "drivano/result_files.h"
#include "drivano/usage.h"
#include "platform/memory.h"
#include "tests/support/build_tree.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"

using test_support::run_process;
using test_support::ScratchFolder;

namespace {

// A Henon series of n points, one column, written as the workbench writes data.
std::string henon_file(int n, int columns = 1) {
    std::string text;
    double x = 0.1, y = 0.1;
    for (int i = 0; i < n; ++i) {
        // The new x is held in next because y needs the old x. From (0.1, 0.1) the first row is x
        // = 1 - 0.014 + 0.1 = 1.086 and y = 0.03.
        double next = 1.0 - 1.4 * x * x + y;
        y = 0.3 * x;
        x = next;
        char line[96];
        // Six decimals go into the file, so a reader gets rounded values while the series itself
        // goes on from the unrounded ones. A test that recomputes the results must round in the
        // same way.
        if (columns == 1) std::snprintf(line, sizeof line, "%lf\n", x);
        else std::snprintf(line, sizeof line, "%lf\t%lf\n", x, y);
        text += line;
    }
    return text;
}

// A monitor for calling the engine directly: it answers false to each progress report, which lets
// the loop run to its end, and its clock stands still at 0.
struct NoProgress final : drivano::ProgressMonitor {
    bool update_progress(double) override { return false; }
    std::int64_t now_ticks() override { return 0; }
    std::int64_t run_clock_start() const override { return 0; }
    void set_run_clock_start(std::int64_t) override {}
};

}  // namespace

// A run takes eight arguments, so two and nine are both refused. A single argument is judged by
// its whole extension: .cntx and .bats must not pass for .cnt and .bat.
TEST(DrivanoCommandLine, PrintsUsageForEveryOtherForm) {
    ScratchFolder folder("usage");
    const std::vector<std::vector<std::string>> forms = {
        {}, {"a", "b"}, {"lorenz.dat"}, {"x.cntx"}, {"x.bats"},
        {"a", "1", "1", "1", "1", "1", "1", "1", "1"},
    };
    for (const auto& form : forms) {
        std::vector<std::string> args{test_support::built_program("DRIVANO")};
        args.insert(args.end(), form.begin(), form.end());
        auto result = run_process(args, folder.path());
        EXPECT_EQ(result.exit_status, 1) << form.size() << " arguments";
        // Standard output must hold the usage text and nothing else.
        EXPECT_EQ(result.out, drivano::usage_text);
    }
    // The comparison above uses the program's own constant and would follow a change to it. This
    // literal, 63 characters with its newline, pins the first line independently.
    EXPECT_EQ(std::string(drivano::usage_text).substr(0, 63),
              "To run DRIVANO, use one of the following command line formats:\n");
}

TEST(DrivanoCommandLine, BatchRunWritesTheFilesOfEachLineLikeTheEngine) {
    ScratchFolder folder("batch");
    folder.write("henon.dat", henon_file(400, 2));  // lower case on disk: found all the same
    // The two lines differ in the dimension, 1 then 2, so each leaves its own pair of result
    // files. The name is typed in both cases, and the blank line at the end must not count as a
    // short line.
    folder.write("runs.bat", "HENON.DAT 2 2 400 1 1 5 20\nhenon.dat 2 2 400 2 1 5 20\n\n");
    auto result = run_process({test_support::built_program("DRIVANO"), "runs.bat"}, folder.path());
    ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
    // Standard output carries just the closing line; the running messages, such as the batch
    // file's name in capitals, are looked for on standard error.
    EXPECT_EQ(result.out, "Batch-processing successful.\n");
    EXPECT_NE(result.err.find("Reading Batch File (RUNS.BAT)"), std::string::npos) << result.err;

    // Each batch line is repeated here by calling the engine directly, and its formatted state
    // must equal the program's file byte for byte.
    for (int m = 1; m <= 2; ++m) {
        drivano::RunSpec run;
        run.data_root = "HENON", run.data_extension = "DAT";
        // These are the numbers of the batch line in their order: series 2 of 2, 400 points,
        // dimension m, delay 1, mean period 5 and divergence time 20.
        run.tsN = 2, run.nTS = 2, run.N = 400, run.m = m, run.J = 1, run.mp = 5,
        run.divergeT = 20;
        drivano::DivergenceState state = drivano::create_divergence_state(run).value();
        double x = 0.1, y = 0.1;
        for (int i = 0; i < 400; ++i) {  // column 2 is y, printed with six decimals
            double next = 1.0 - 1.4 * x * x + y;
            y = 0.3 * x;
            x = next;
            // The value goes through text and back so that the engine starts from the same doubles
            // the program read. Storing y directly would keep digits the file has lost and could
            // change the last places of the results.
            char text[32];
            std::snprintf(text, sizeof text, "%lf", y);
            state.series[i] = std::strtod(text, nullptr);
        }
        NoProgress progress;
        ASSERT_EQ(drivano::compute_divergence(run, state, progress), drivano::LoopEnd::finished);
        // The order matters: the loop fills the state, finish_sums completes it, and only then are
        // the two files formatted from it.
        ASSERT_TRUE(drivano::finish_sums(state));
        EXPECT_EQ(folder.read(run.correlation_file_name()), drivano::format_correlation_file(state));
        EXPECT_EQ(folder.read(run.divergence_file_name()), drivano::format_divergence_file(state));
    }
}

// A batch without lines is no error: it ends with the same closing message and exit status 0 as
// one whose runs all succeeded.
TEST(DrivanoCommandLine, EmptyBatchFileSucceedsWithoutRuns) {
    ScratchFolder folder("empty_batch");
    folder.write("EMPTY.BAT", "");
    auto result = run_process({test_support::built_program("DRIVANO"), "empty.bat"}, folder.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, "Batch-processing successful.\n");
}

TEST(DrivanoCommandLine, BadInputEndsWithOneFatalMessage) {
    // One command line and the message it must end with. The message is kept without the two
    // newlines the program adds; the check puts them back.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    // Some limits follow from the arguments together. Dimension 20 with delay 10 spans 19 * 10 =
    // 190 points, more than the 100 given, so no reference point remains. With 100 reference
    // points and a mean period of 100, no two points lie far enough apart to form a pair.
    const std::vector<Case> cases = {
        {"missing batch", {"none.bat"}, "ERROR OPENING BATCH FILE: NONE.BAT"},
        {"short batch line", {"short.bat"}, "ERROR READING BATCH FILE: SHORT.BAT (LINE 1)"},
        {"missing data", {"nope.dat", "1", "1", "100", "2", "1", "5", "10"}, "ERROR OPENING DATA FILE: NOPE.DAT"},
        {"missing continuation", {"gone.cnt"}, "ERROR OPENING CONTINUATION FILE: GONE.CNT"},
        {"corrupt continuation", {"bad.cnt"}, "CORRUPT CONTINUATION FILE: BAD.CNT"},
        {"continuation too large to read", {"huge.cnt"}, "CORRUPT CONTINUATION FILE: HUGE.CNT"},
        {"data too short", {"h.dat", "1", "1", "500", "2", "1", "5", "10"},
         "DATA FILE TOO SHORT: H.DAT (400 OF 500 NUMBERS)"},
        {"long token", {"long.dat", "1", "1", "3", "1", "1", "0", "1"},
         "TOKEN OF MORE THAN 25 CHARACTERS IN DATA FILE: LONG.DAT"},
        // Squared distances of such values would overflow: refused before anything is computed.
        {"value too large", {"big.dat", "1", "2", "300", "2", "1", "5", "10"},
         "VALUE TOO LARGE IN DATA FILE: BIG.DAT (ROW 101: 1e200, LIMIT 1e100)"},
        {"value beyond a double", {"big.dat", "2", "2", "300", "2", "1", "5", "10"},
         "VALUE TOO LARGE IN DATA FILE: BIG.DAT (ROW 7: -1e999, LIMIT 1e100)"},
        // Its results would be the hidden files .L02 and .C02.
        {"empty root", {".dat", "1", "1", "100", "2", "1", "5", "10"}, "INVALID DATA FILE NAME: .DAT"},
        {"control character", {"h\x01.dat", "1", "1", "100", "2", "1", "5", "10"},
         "INVALID DATA FILE NAME: H\x01.DAT"},
        {"series number", {"h.dat", "2", "1", "100", "2", "1", "5", "10"}, "INVALID SERIES NUMBER: 2 OF 1"},
        {"dimension", {"h.dat", "1", "1", "100", "0", "1", "5", "10"}, "INVALID EMBEDDING DIMENSION: 0"},
        {"delay", {"h.dat", "1", "1", "100", "2", "-1", "5", "10"}, "INVALID RECONSTRUCTION DELAY: -1"},
        {"mean period", {"h.dat", "1", "1", "100", "2", "1", "-5", "10"}, "INVALID MEAN PERIOD: -5"},
        {"no pairs", {"h.dat", "1", "1", "100", "1", "1", "100", "10"},
         "NO PAIRS TO EXAMINE: MEAN PERIOD 100, 100 REFERENCE POINTS"},
        // Nothing ran out of memory: the parameter's message, with its value.
        {"no points", {"h.dat", "1", "1", "0", "2", "1", "5", "10"}, "INVALID NUMBER OF POINTS: 0"},
        {"negative divergence time", {"h.dat", "1", "1", "100", "2", "1", "5", "-1"}, "INVALID DIVERGENCE TIME: -1"},
        {"no reference points", {"h.dat", "1", "1", "100", "20", "10", "5", "10"},
         "NO PAIRS TO EXAMINE: 100 POINTS GIVE NO REFERENCE POINT AT m = 20, J = 10"},
        {"out of range", {"h.dat", "1", "1", "3000000000", "2", "1", "5", "10"},
         "PARAMETER OUT OF RANGE: N = 3000000000 (NUMBERS FROM -2147483648 TO 2147483647)"},
    };
    // All cases share this folder, so a file written by one of them would still be there for the
    // checks after the loop.
    ScratchFolder folder("bad_input");
    // 400 values fall short of the 500 one case asks for, but are plenty for the cases with 100
    // points, which must fail on their own parameter instead.
    folder.write("H.DAT", henon_file(400));
    // The first line lacks its last number. The second is complete, yet it must not be run: its
    // H.C02 would be found at the end.
    folder.write("SHORT.BAT", "H.DAT 1 1 100 2 1 5\nH.DAT 1 1 100 2 1 5 10\n");
    // The text breaks off after the series numbers, before the run's parameters.
    folder.write("BAD.CNT", "12\nH\tDAT\n1\t1\n");
    // A sound header, then 64 GB without a byte on disk: far more than a run of 99
    // reference points writes, refused by its size, never read into memory.
    folder.write("HUGE.CNT", "12\nH\tDAT\n1\t1\n100\t2\t1\t5\t10\n1\t1\n");
    // 1 << 36 bytes are 64 GB. The shift is done in uintmax_t because the result does not fit a
    // 32-bit int.
    std::filesystem::resize_file(folder.file("HUGE.CNT"), std::uintmax_t{1} << 36);
    // The long token is the third and the run asks for three numbers, so reading has to reach it.
    // Its 30 digits are over the limit of 25.
    folder.write("LONG.DAT", "1\n2\n" + std::string(30, '3') + "\n");
    // The data under this name is sound, so the refusal can come from the name alone.
    folder.write(".DAT", henon_file(400));
    // Two columns of a logistic series, one value out of range in each.
    std::string big;
    double x = 0.3;
    // Rows count from 1 to match the messages. Column 1 is spoiled in row 101 and column 2 in row
    // 7, so each case also shows that the row reported belongs to the column it reads.
    for (int row = 1; row <= 300; ++row) {
        x = 3.9 * x * (1.0 - x);
        const std::string value = std::to_string(x);
        big += (row == 101 ? "1e200" : value) + " " + (row == 7 ? "-1e999" : value) + "\n";
    }
    folder.write("BIG.DAT", big);
    for (const Case& c : cases) {
        std::vector<std::string> args{test_support::built_program("DRIVANO")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = run_process(args, folder.path());
        EXPECT_EQ(result.exit_status, 1) << c.name;
        // The whole output is compared, so a second message or a stray progress line fails the
        // case too.
        EXPECT_EQ(result.out, std::string(c.message) + "\n\n") << c.name;
    }
    // These are names that the cases with dimension 2 would have written to, had one of them gone
    // on to compute.
    EXPECT_FALSE(folder.exists("H.C02"));  // nothing was reported done that was not
    EXPECT_FALSE(folder.exists("BIG.L02"));
    EXPECT_FALSE(folder.exists(".L02"));
}

TEST(DrivanoCommandLine, ARunTooLargeForTheMemoryIsRefusedBeforeAnythingIsRead) {
    // The series (16 GB), the divergence arrays (24 GB) and the flags with the
    // engine's entries (20 GB): no data file is needed to be refused.
    const std::vector<std::string> args = {test_support::built_program("DRIVANO"), "none.dat", "1", "1", "2147483647",
                                           "1", "1", "0", "2147483647"};
    // The three needs add up to 60 GB, so a machine with 64 GB available could really start the
    // run. It is skipped there.
    if (platform::available_memory_bytes() >= (std::uint64_t{64} << 30)) GTEST_SKIP() << "this machine would run it";
    ScratchFolder folder("too_large");
    const auto result = run_process(args, folder.path());
    EXPECT_EQ(result.exit_status, 1);
    // rfind with position 0 tests for a prefix and leaves the rest of the message open. As
    // none.dat does not exist, a memory message in place of an opening error shows which check
    // comes first.
    EXPECT_EQ(result.out.rfind("OUT OF MEMORY: ", 0), 0u) << result.out;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(DrivanoCommandLine, AResultThatCannotBeWrittenIsFatalAndKeepsTheOldFile) {
    ScratchFolder folder("unwritable_result");
    folder.write("H.DAT", henon_file(400));
    // The old text is a marker: any replacement of the file, even by a correct result, shows up in
    // the comparison below.
    folder.write("H.L02", "old divergence curve\n");
    // A folder where the correlation file should go: the rename over it must fail
    // (even for root, who may write anywhere).
    std::filesystem::create_directories(folder.file("H.C02") + "/inside");
    auto result = run_process({test_support::built_program("DRIVANO"), "h.dat", "1", "1", "400", "2", "1", "5", "10"},
                              folder.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out.rfind("ERROR WRITING FILE: H.C02", 0), 0u) << result.out;
    EXPECT_EQ(folder.read("H.L02"), "old divergence curve\n") << "a later file was written after the failure";
    // The failed rename comes after the new content was written under a temporary name, so that
    // file has to be removed on the way out.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "temporary file left behind: " << entry.path().filename();
    }
}

TEST(DrivanoCommandLine, ARefusedEnvironmentVariableEndsTheProgramBeforeAnythingIsWritten) {
    // The pause is checked before the screen opens, so its message is all there is;
    // the thread count when the run starts computing, after its first messages.
    struct Case {
        // The form is NAME=value, passed to the program as part of its environment.
        const char* setting;
        const char* message;
        // True if the message must be the whole output, false if it need only be the end of it.
        bool before_the_screen;
    };
    const Case cases[] = {
        {"DRIVANO_MESSAGE_PAUSE=11", "DRIVANO_MESSAGE_PAUSE MUST BE A NUMBER OF SECONDS FROM 0 TO 10: 11\n\n", true},
        {"DRIVANO_THREADS=lots", "DRIVANO_THREADS MUST BE A WHOLE NUMBER FROM 1 TO 256: lots\n\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ScratchFolder folder("refused_environment");
        folder.write("H.DAT", henon_file(400));
        test_support::ChildOptions options;
        options.folder = folder.path();
        options.environment = {c.setting};
        auto result = run_process(
            {test_support::built_program("DRIVANO"), "h.dat", "1", "1", "400", "2", "1", "5", "10"}, options,
            std::chrono::seconds(60));
        EXPECT_EQ(result.exit_status, 1);
        const std::string message = c.message;
        if (c.before_the_screen) {
            EXPECT_EQ(result.out, message);
            // Nothing on standard error either: no running message may precede this refusal.
            EXPECT_EQ(result.err, "");
        } else {
            // The size is compared first because the subtraction is unsigned: with output shorter
            // than the message it would wrap to a huge position and compare would throw.
            EXPECT_TRUE(result.out.size() >= message.size() &&
                        result.out.compare(result.out.size() - message.size(), message.size(), message) == 0)
                << result.out;
        }
        // Both settings stop the run before its results, whichever of the two moments the refusal
        // comes at.
        EXPECT_FALSE(folder.exists("H.C02"));
        EXPECT_FALSE(folder.exists("H.L02"));
    }
}
