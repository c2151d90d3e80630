// The lines of a batch file run as independent jobs through GNU parallel
// (tools/drivano_parallel.sh): the same result files, byte for byte, as the batch
// run in one DRIVANO, and a failing line named while the others are written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"

using test_support::run_process;
using test_support::ScratchFolder;

namespace {

// Two series, five dimensions each: ten runs, one per line.
std::vector<std::string> batch_lines() {
    // HENON's five lines come first, with m rising from 1, so index 3 is HENON at m = 4; the
    // failing-line test relies on this order.
    std::vector<std::string> lines;
    for (const char* data : {"HENON.DAT", "NOISE.DAT"}) {
        for (int m = 1; m <= 5; ++m) lines.push_back(std::string(data) + " 1 1 1500 " + std::to_string(m) + " 1 4 40");
    }
    return lines;
}

// The last line gets its newline too, so the number of newlines equals the number of runs.
std::string text_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Fixed lengths and a fixed seed put the same data in both folders, without which comparing
// results byte for byte would mean nothing. The length 1500 is repeated in the batch lines.
void write_series(const ScratchFolder& folder) {
    folder.write("HENON.DAT", drivano_cli_test::henon_series(1500));
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(1500, 99));
}

// Twenty names, such as HENON.C01 and NOISE.L05. The zero is part of the kind, so the names hold
// only for m up to 9.
std::vector<std::string> result_names() {
    std::vector<std::string> names;
    for (const char* root : {"HENON", "NOISE"}) {
        for (int m = 1; m <= 5; ++m) {
            for (const char* kind : {".C0", ".L0"}) names.push_back(std::string(root) + kind + std::to_string(m));
        }
    }
    return names;
}

// Starting the script through bash means it needs no execute permission. The limit of 300 seconds
// covers all the runs together.
test_support::ProcessResult run_through_parallel(const ScratchFolder& folder) {
    return run_process({"bash", std::string(TOOLKIT_SOURCE_DIR) + "/tools/drivano_parallel.sh", "--drivano",
                        test_support::built_program("DRIVANO"), "series.bat"},
                       folder.path(), std::chrono::seconds(300));
}

class ManySeries : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests
        // never compare against missing reference files.
        if (!test_support::find_in_path("parallel")) GTEST_SKIP() << "GNU parallel is not installed";
        write_series(sequential);
        sequential.write("SERIES.BAT", text_of(batch_lines()));
        const auto batch = run_process({test_support::built_program("DRIVANO"), "series.bat"}, sequential.path());
        ASSERT_EQ(batch.exit_status, 0) << batch.out << batch.err;
    }
    ScratchFolder sequential;  // named after the test: the two tests may run at once
};

}  // namespace

TEST_F(ManySeries, ParallelJobsWriteTheBatchsResultFilesByteForByte) {
    ScratchFolder folder("many_series_parallel");
    write_series(folder);
    folder.write("SERIES.BAT", text_of(batch_lines()));
    const auto result = run_through_parallel(folder);
    EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
    // The whole output is compared, so one extra line fails the test; 10 is two series times five
    // dimensions.
    EXPECT_EQ(result.out, "All 10 runs succeeded.\n");
    for (const std::string& name : result_names()) {
        ASSERT_TRUE(folder.exists(name)) << name;
        EXPECT_EQ(folder.read(name), sequential.read(name)) << name;
    }
}

TEST_F(ManySeries, AFailingLineIsNamedAndTheOtherNineAreWritten) {
    ScratchFolder folder("many_series_failing");
    write_series(folder);
    std::vector<std::string> lines = batch_lines();
    lines[3] = "MISSING.DAT 1 1 1500 4 1 4 40";  // line 4: HENON's m = 4
    folder.write("SERIES.BAT", text_of(lines));
    const auto result = run_through_parallel(folder);
    EXPECT_EQ(result.exit_status, 1) << result.out << result.err;
    EXPECT_EQ(result.out,
              "SERIES.BAT line 4: ERROR OPENING DATA FILE: MISSING.DAT\n"
              "Not every run succeeded.\n");
    for (const std::string& name : result_names()) {
        // The reference folder does hold these two files, since its batch was left unchanged; here
        // they must be absent, and the other eighteen must match.
        if (name == "HENON.C04" || name == "HENON.L04") {
            EXPECT_FALSE(folder.exists(name)) << name;
        } else {
            ASSERT_TRUE(folder.exists(name)) << name;
            EXPECT_EQ(folder.read(name), sequential.read(name)) << name;
        }
    }
}
