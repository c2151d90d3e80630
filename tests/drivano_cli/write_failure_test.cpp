// DRIVANO when a write fails halfway through a file: every file is limited in size
// (with_file_size_limit, as a shell's `ulimit -f`), so the write stops midway with
// EFBIG as on a full disk. The run ends with the fatal message naming the file, the
// old files are as they were, and no temporary file is left behind. Status lines
// that nobody reads any more are dropped instead, and the run goes on.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_session.h"
#include "tests/support/wait_until.h"

using namespace std::chrono_literals;
using test_support::ScratchFolder;

namespace {

// The names in the folder, but for the files of the tmux terminal.
std::vector<std::string> names_in(const ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".terminal-", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The results of a batch line run without any limit, as the reference.
std::string unlimited_result(const std::string& line, const std::string& result_name) {
    ScratchFolder folder;  // named after the running test: tests that run at once never share it
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(600, 99));
    folder.write("ONE.BAT", line + "\n");
    const auto run = test_support::run_process({test_support::built_program("DRIVANO"), "one.bat"}, folder.path());
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    return folder.read(result_name);
}

}  // namespace

TEST(DrivanoWriteFailure, AResultFileCutShortLeavesTheOldFilesAndNoTemporary) {
    struct Case {
        const char* name;
        std::vector<std::string> batch;
        int limit;                       // bytes any file may grow to
        const char* failing_file;        // named in the message
        std::vector<std::string> fresh;  // results written before the failure
    };
    // A correlation file holds a few kilobytes; a divergence file nine bytes a step.
    const Case cases[] = {
        {"first file of the only run", {"noise.dat 1 1 600 2 1 10 20"}, 1000, "NOISE.C02", {}},
        {"second run's divergence file",
         {"noise.dat 1 1 600 1 1 10 20", "noise.dat 1 1 600 2 1 10 1500", "noise.dat 1 1 600 3 1 10 20"},
         8000,
         "NOISE.L02",
         {"NOISE.C01", "NOISE.L01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("write_failure");
        folder.write("NOISE.DAT", drivano_cli_test::noise_series(600, 99));
        std::string batch;
        for (const std::string& line : c.batch) batch += line + "\n";
        folder.write("RUNS.BAT", batch);
        // Results of an earlier day for every run of the batch.
        std::vector<std::string> expected_names = {"NOISE.DAT", "RUNS.BAT"};
        for (const char* name : {"NOISE.C01", "NOISE.L01", "NOISE.C02", "NOISE.L02", "NOISE.C03", "NOISE.L03"}) {
            folder.write(name, std::string("earlier ") + name + "\n");
            expected_names.push_back(name);
        }
        std::sort(expected_names.begin(), expected_names.end());

        const auto run = test_support::run_process({test_support::file_size_limit_launcher(),
                                                    std::to_string(c.limit), test_support::built_program("DRIVANO"),
                                                    "runs.bat"},
                                                   folder.path());
        EXPECT_EQ(run.exit_status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find(std::string("ERROR WRITING FILE: ") + c.failing_file), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("File too large"), std::string::npos) << "not stopped midway: " << run.out;
        EXPECT_EQ(run.out.find("Batch-processing successful."), std::string::npos);

        EXPECT_EQ(names_in(folder), expected_names) << "a temporary file was left, or a file lost";
        for (const char* name : {"NOISE.C01", "NOISE.L01", "NOISE.C02", "NOISE.L02", "NOISE.C03", "NOISE.L03"}) {
            const bool fresh = std::find(c.fresh.begin(), c.fresh.end(), name) != c.fresh.end();
            if (fresh) {
                EXPECT_EQ(folder.read(name), unlimited_result(c.batch[0], name)) << name;
            } else {
                EXPECT_EQ(folder.read(name), std::string("earlier ") + name + "\n") << name << " was touched";
            }
        }
    }
}

TEST(DrivanoWriteFailure, AContinuationFileCutShortIsReportedAndTheOldOneKept) {
    if (!test_support::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchFolder folder("write_failure_cnt");
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(20000, 5));
    folder.write("NOISE.CNT", "an earlier stop\n");
    // The continuation file of this run holds more than 20000 lines; the limit
    // stops it at 4000 bytes. The run lasts long enough for Esc to stop it.
    test_support::TmuxSession session("cnt", {test_support::file_size_limit_launcher(), "4000",
                                              test_support::built_program("DRIVANO"), "noise.dat", "1", "1", "20000",
                                              "400", "1", "10", "20"},
                                      folder.path(), "DRIVANO_THREADS=1 DRIVANO_MESSAGE_PAUSE=0");
    ASSERT_TRUE(session.wait_for("Press <Esc> to stop", 60s)) << session.screen();
    session.press("Escape");
    EXPECT_EQ(session.wait_exit(60s), 1) << session.screen();
    // The message follows the restored screen; the log of the terminal may lag behind.
    std::string written;
    const bool told = test_support::wait_until(
        [&] {
            written = session.raw_output();
            return written.find("ERROR WRITING FILE: NOISE.CNT") != std::string::npos;
        },
        10s);
    EXPECT_TRUE(told) << written.size() << " bytes written to the terminal";
    EXPECT_NE(written.find("File too large"), std::string::npos);
    EXPECT_EQ(folder.read("NOISE.CNT"), "an earlier stop\n");
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"NOISE.CNT", "NOISE.DAT"})) << "a temporary file was left";
}

TEST(DrivanoWriteFailure, StatusLinesToAClosedPipeAreDroppedAndTheRunsComplete) {
    // As `DRIVANO RUNS.BAT 2>&1 | head -1` once head has gone: both outputs go to a
    // pipe whose reading end is closed before the program starts.
    ScratchFolder folder("closed_pipe");
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(600, 99));
    const std::string line = "noise.dat 1 1 600 2 1 10 20";
    folder.write("RUNS.BAT", line + "\n" + "noise.dat 1 1 600 3 1 10 20\n");
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    ::close(pipe_ends[0]);
    test_support::ChildOptions options;
    options.folder = folder.path();
    options.output_fd = pipe_ends[1];
    test_support::ChildProcess drivano;
    const auto started = drivano.start({test_support::built_program("DRIVANO"), "runs.bat"}, options);
    ::close(pipe_ends[1]);
    ASSERT_TRUE(started) << started.message();
    EXPECT_EQ(drivano.wait_for_exit(60s), 0);
    EXPECT_EQ(folder.read("NOISE.C02"), unlimited_result(line, "NOISE.C02"));
    EXPECT_EQ(folder.read("NOISE.L02"), unlimited_result(line, "NOISE.L02"));
    EXPECT_TRUE(folder.exists("NOISE.L03")) << "the batch stopped after its first run";
}
