// The files a DRIVANO run names: data names with a folder or without an extension,
// results that would be the data file itself, and a pair of results that is
// replaced as one.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"

using test_support::run_process;
using test_support::ScratchFolder;

namespace {

namespace fs = std::filesystem;

// Every name below `folder`, relative to it, sorted.
std::vector<std::string> names_below(const ScratchFolder& folder) {
    // Folders are listed as entries of their own, and names starting with a dot are included, so
    // temporary files show up as well. The iterator's order is unspecified; sorting makes the list
    // comparable with a literal one, where capitals come before small letters.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        names.push_back(fs::relative(entry.path(), folder.path()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the program inside the scratch folder, so that relative names in the arguments and in batch
// files start from there.
test_support::ProcessResult drivano(const std::vector<std::string>& arguments, const ScratchFolder& folder) {
    std::vector<std::string> argv{test_support::built_program("DRIVANO")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_process(argv, folder.path());
}

}  // namespace

TEST(DrivanoFileNames, AFolderIsKeptAsTypedAndTheResultsGoBesideTheDataFile) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        // Null if the case gives the run's parameters directly.
        const char* batch;  // RUNS.BAT's text for the batch cases
        // In the order names_below sorts them. The list is complete, so a result in the wrong
        // folder or a forgotten temporary file fails the case.
        std::vector<std::string> expected;  // every name below the folder afterwards
    } cases[] = {
        {"dot slash", {"./x.dat", "1", "1", "300", "2", "1", "3", "10"}, nullptr,
         {"Data", "Data/X.DAT", "X.C02", "X.DAT", "X.L02"}},
        {"lower-case folder", {"Data/x.dat", "1", "1", "300", "2", "1", "3", "10"}, nullptr,
         {"Data", "Data/X.C02", "Data/X.DAT", "Data/X.L02", "X.DAT"}},
        {"folder with a dot", {"./Data/../Data/x.dat", "1", "1", "300", "2", "1", "3", "10"}, nullptr,
         {"Data", "Data/X.C02", "Data/X.DAT", "Data/X.L02", "X.DAT"}},
        {"batch lines", {"runs.bat"}, "Data/x.dat 1 1 300 2 1 3 10\n./x.dat 1 1 300 3 1 3 10\n",
         {"Data", "Data/X.C02", "Data/X.DAT", "Data/X.L02", "RUNS.BAT", "X.C03", "X.DAT", "X.L03"}},
        {"batch file in a folder", {"Data/runs.bat"}, "x.dat 1 1 300 2 1 3 10\n",
         {"Data", "Data/RUNS.BAT", "Data/X.DAT", "X.C02", "X.DAT", "X.L02"}},
    };
    for (const Case& c : cases) {
        ScratchFolder folder("folder_names");
        fs::create_directories(folder.file("Data"));
        // The same data lies in both folders, so a run that picked the wrong one would still
        // succeed. Where the results land is what tells them apart.
        folder.write("X.DAT", drivano_cli_test::henon_series(300));
        folder.write("Data/X.DAT", drivano_cli_test::henon_series(300));
        // The batch file is written under the capital name the program looks for, in the folder
        // the argument names. Data names inside it start from the working folder, not from the
        // batch file's: with Data/runs.bat, x.dat is the upper X.DAT and its results land beside
        // that one.
        if (c.batch) folder.write(c.arguments[0].find('/') == std::string::npos ? "RUNS.BAT" : "Data/RUNS.BAT", c.batch);
        const auto result = drivano(c.arguments, folder);
        EXPECT_EQ(result.exit_status, 0) << c.what << ": " << result.out << result.err;
        EXPECT_EQ(names_below(folder), c.expected) << c.what;
    }
}

// Without an extension there is no dot to add when opening the data, but the results still get
// theirs: NOEXT gives NOEXT.C02. The copy in Data is in small letters on disk and is found all the
// same, while its results are named in capitals.
TEST(DrivanoFileNames, ANameWithoutAnExtensionOpensTheRootAlone) {
    ScratchFolder folder("no_extension");
    fs::create_directories(folder.file("Data"));
    folder.write("NOEXT", drivano_cli_test::henon_series(300));
    folder.write("Data/noext", drivano_cli_test::henon_series(300));
    folder.write("RUNS.BAT", "Data/noext 1 1 300 3 1 3 10\n");
    // Both runs use one folder. The direct run has dimension 2 and the batch run 3, so the single
    // listing at the end can tell their results apart.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"noext", "1", "1", "300", "2", "1", "3", "10"}, {"runs.bat"}}) {
        const auto result = drivano(arguments, folder);
        EXPECT_EQ(result.exit_status, 0) << arguments[0] << ": " << result.out << result.err;
    }
    EXPECT_EQ(names_below(folder), (std::vector<std::string>{"Data", "Data/NOEXT.C03", "Data/NOEXT.L03", "Data/noext",
                                                             "NOEXT", "NOEXT.C02", "NOEXT.L02", "RUNS.BAT"}));
}

// The names collide only for a matching dimension: X.L02 is the divergence file of root X at
// dimension 2, and X.C03 the correlation file at 3. X.CNT collides at any dimension, and with
// eight arguments it is taken as data, not as a run to resume.
TEST(DrivanoFileNames, AResultThatWouldBeTheDataFileIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        const char* data;  // the file written as data
        // With a link the two names differ but lead to the same file, so comparing names would not
        // be enough to notice the collision.
        const char* link;  // a hard link made to it, or null
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"divergence file", "X.L02", nullptr, {"x.l02", "1", "1", "300", "2", "1", "3", "10"},
         "OUTPUT FILE WOULD REPLACE THE DATA FILE: X.L02"},
        {"correlation file", "X.C03", nullptr, {"X.C03", "1", "1", "300", "3", "1", "3", "10"},
         "OUTPUT FILE WOULD REPLACE THE DATA FILE: X.C03"},
        {"continuation file", "X.CNT", nullptr, {"x.cnt", "1", "1", "300", "2", "1", "3", "10"},
         "OUTPUT FILE WOULD REPLACE THE DATA FILE: X.CNT"},
        {"hard link", "D.DAT", "D.C02", {"d.dat", "1", "1", "300", "2", "1", "3", "10"},
         "OUTPUT FILE WOULD REPLACE THE DATA FILE: D.C02"},
        {"through a folder", "X.L02", nullptr, {"./x.l02", "1", "1", "300", "2", "1", "3", "10"},
         "OUTPUT FILE WOULD REPLACE THE DATA FILE: ./X.L02"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder("own_data_file");
        const std::string data = drivano_cli_test::henon_series(300);
        folder.write(c.data, data);
        if (c.link) fs::create_hard_link(folder.file(c.data), folder.file(c.link));
        // Taken after the link is made, so that the link counts as part of the state to be
        // preserved.
        const auto before = names_below(folder);
        const auto result = drivano(c.arguments, folder);
        EXPECT_EQ(result.exit_status, 1) << c.what;
        EXPECT_EQ(result.out, std::string(c.message) + "\n\n") << c.what;
        // The listing alone would miss a data file overwritten in place, so its content is
        // compared too.
        EXPECT_EQ(folder.read(c.data), data) << c.what;
        EXPECT_EQ(names_below(folder), before) << c.what;
    }
}

TEST(DrivanoFileNames, WhenTheSecondResultCannotBeWrittenNeitherIsReplaced) {
    // A file-size limit that the correlation file keeps within and the long
    // divergence curve does not.
    ScratchFolder folder("second_write_fails");
    // 2000 points leave room for the divergence time of 1900 below, which is what makes the curve
    // long.
    folder.write("H.DAT", drivano_cli_test::henon_series(2000));
    folder.write("H.C02", "old correlation sums\n");
    folder.write("H.L02", "old divergence curve\n");
    // The launcher comes first in the argument list, then its limit, then the program with its own
    // eight arguments.
    const auto result = run_process({test_support::file_size_limit_launcher(), "12288",
                                     test_support::built_program("DRIVANO"), "h.dat", "1", "1", "2000", "2", "1", "3",
                                     "1900"},
                                    folder.path());
    EXPECT_EQ(result.exit_status, 1) << result.out << result.err;
    // The message must name the second file, which shows that the first was written within the
    // limit. The text after "cannot write: " is left open.
    EXPECT_EQ(result.out.rfind("ERROR WRITING FILE: H.L02 (cannot write: ", 0), 0u) << result.out;
    // The new correlation sums were complete by then, but must not take their place without the
    // curve that belongs to them. Otherwise the folder would hold results of two different runs
    // under one root.
    EXPECT_EQ(folder.read("H.C02"), "old correlation sums\n");
    EXPECT_EQ(folder.read("H.L02"), "old divergence curve\n");
    EXPECT_EQ(names_below(folder), (std::vector<std::string>{"H.C02", "H.DAT", "H.L02"}));
}

TEST(DrivanoFileNames, RunsOnTheSameRootAndDimensionAtOnceNeverCollide) {
    // Eight runs write the same two files at the same time: each writes its own
    // temporary files, so every run succeeds and the survivors are whole results.
    ScratchFolder folder("same_root_at_once");
    folder.write("H.DAT", drivano_cli_test::henon_series(1500));
    const std::vector<std::string> argv = {test_support::built_program("DRIVANO"), "h.dat", "1", "1", "1500",
                                           "3", "1", "3", "40"};
    // One run by itself gives the reference content. It also leaves both files in place, so each
    // later run replaces existing results.
    const auto alone = run_process(argv, folder.path());
    ASSERT_EQ(alone.exit_status, 0) << alone.out << alone.err;
    const std::string correlation = folder.read("H.C03"), divergence = folder.read("H.L03");

    for (int round = 0; round < 3; ++round) {
        // Held by pointer so that the vector can grow without moving a process object that is
        // already started.
        std::vector<std::unique_ptr<test_support::ChildProcess>> runs;
        test_support::ChildOptions options;
        options.folder = folder.path();
        // One thread for each of the eight runs keeps them from crowding the machine. The
        // reference run had no such setting, so the comparison also requires results that do not
        // depend on the thread count.
        options.environment = {"DRIVANO_THREADS=1"};
        for (int k = 0; k < 8; ++k) {
            runs.push_back(std::make_unique<test_support::ChildProcess>());
            // All eight are started before the first is waited for; waiting inside this loop would
            // run them one after another and test nothing.
            ASSERT_TRUE(runs.back()->start(argv, options));
        }
        for (auto& run : runs) EXPECT_EQ(run->wait_for_exit(std::chrono::seconds(120)), 0) << "round " << round;
        // Whichever run finished last, the content must be that of the run alone: the parameters
        // are the same, so any difference would mean a mixed or partial file.
        EXPECT_EQ(folder.read("H.C03"), correlation);
        EXPECT_EQ(folder.read("H.L03"), divergence);
        EXPECT_EQ(names_below(folder), (std::vector<std::string>{"H.C03", "H.DAT", "H.L03"}));
    }
}

TEST(DrivanoFileNames, ARunRemovesTemporaryFilesOlderThanADayBesideItsDataAtItsStart) {
    // The run fails on its data before it writes anything: the left-over still goes.
    ScratchFolder folder("stale_temporaries");
    fs::create_directories(folder.file("Data"));
    // Three numbers where the run asks for 300, so it ends with the error checked below.
    folder.write("Data/X.DAT", "1\n2\n3\n");
    folder.write("Data/.X.C02.0123456789abcdef.tmp", "left by a killed run");
    folder.write("Data/.X.L02.fedcba9876543210.tmp", "a run at work");
    // Thirty hours is past the limit of a day. The other temporary file keeps the time it was just
    // written, as one belonging to a run still at work would, and has to survive.
    fs::last_write_time(folder.file("Data/.X.C02.0123456789abcdef.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(30));
    const auto result = drivano({"Data/x.dat", "1", "1", "300", "2", "1", "3", "10"}, folder);
    EXPECT_EQ(result.out, "DATA FILE TOO SHORT: Data/X.DAT (3 OF 300 NUMBERS)\n\n");
    // One listing checks both halves: the old file is gone, the fresh one is still there, and the
    // failed run has added nothing.
    EXPECT_EQ(names_below(folder), (std::vector<std::string>{"Data", "Data/.X.L02.fedcba9876543210.tmp", "Data/X.DAT"}));
}
