// The workbench when a write fails halfway through a file: a forked child of the
// test runs the workbench with every file limited in size (SIGXFSZ ignored, so the
// write stops midway with EFBIG as on a full disk). The user is told in a message
// box, the old file is as it was, and so is every other file of the same save, no
// temporary file is left, and the file loaded before stays the current one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"

namespace {

std::vector<std::string> names_in(const test_support::ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string table(int rows) {
    std::string text;
    for (int j = 0; j < rows; ++j) text += std::to_string(j % 17) + ".000000\n";
    return text;
}

struct Case {
    const char* what;
    const char* keys;     // from the main menu, with TABLE.DAT loaded
    const char* file;     // the file the keys write that the limit cuts short
    const char* message;  // the message box's line
    std::vector<std::string> others = {};  // the other files of the same save
    std::uint64_t limit = 2000;            // bytes a file may have
};

// In the child: the workbench with TABLE.DAT loaded runs the keys under the limit;
// "" when the message box showed and TABLE.DAT is still the current file, else why not.
std::string run_under_limit(const std::string& folder, const Case& c) {
    std::filesystem::current_path(folder);
    test_support::OffscreenWorkbench t;
    t.start();
    t.keys.push("ff" "TABLE.DAT\r" "x");  // Set File Info, File Name, back to the main menu
    t.run_main_menu();
    if (t.state.file_info.root != "TABLE") return "TABLE.DAT did not load";
    t.record_screens();
    t.keys.push(c.keys);
    if (!test_support::limit_file_size_of_this_process(c.limit)) return "no file-size limit";
    t.run_main_menu();
    bool shown = false;
    for (std::size_t i = 0; i < t.screens.size() && !shown; ++i) {
        shown = t.showed_message_box(i, "FILE ERROR:", c.message);
    }
    if (!shown) return std::string("no message box \"") + c.message + "\"";
    if (t.state.file_info.root != "TABLE" || t.state.file_info.previous_root != "TABLE") {
        return "the current file changed to " + t.state.file_info.root;
    }
    return "";
}

}  // namespace

TEST(WorkbenchWriteFailure, AFileCutShortIsReportedAndTheOldOneKept) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child goes on from here, in this folder
    // Each file cut short holds well over the bytes the child may write.
    const Case cases[] = {
        {"Henon map", "ge" "500\r" "7\r" "\r" "\r" "0.1\r" "0.2\r" " " "x", "HENON.DAT",
         "Unable to write file 'HENON.DAT'."},
        {"phase-randomized surrogate", "up" " " "x", "TABLES2.DAT", "Unable to write file 'TABLES2.DAT'."},
        {"increments", "oi" " " " " "x", "TABLE.I01", "Unable to write file 'TABLE.I01'."},
        {"saved spectra", "ss" " " "x", "TABLE.MAG", "Could not write TABLE.MAG.", {"TABLE.PWR"}},
        // Each delay file holds under 200 bytes but the mutual information (over 300):
        // the files before it are written in full, and still none is replaced.
        {"saved delay results", "ry" "s" " " "x", "TABLE.MI", "Could not write TABLE.MI.",
         {"TABLE.AC", "TABLE.AVD", "TABLE.SMW"}, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ScratchFolder folder("workbench_write_failure");
        folder.write("TABLE.DAT", table(1000));
        auto earlier = [](const std::string& name) { return "earlier " + name + "\n"; };
        folder.write(c.file, earlier(c.file));
        for (const std::string& other : c.others) folder.write(other, earlier(other));
        EXPECT_EXIT(
            {
                const std::string why = run_under_limit(folder.path(), c);
                std::fprintf(stderr, "%s\n", why.c_str());
                std::_Exit(why.empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(folder.read(c.file), earlier(c.file));
        for (const std::string& other : c.others) EXPECT_EQ(folder.read(other), earlier(other)) << other;
        std::vector<std::string> expected_names = c.others;
        expected_names.push_back(c.file);
        expected_names.push_back("TABLE.DAT");
        std::sort(expected_names.begin(), expected_names.end());
        EXPECT_EQ(names_in(folder), expected_names) << "a temporary file was left";
    }
}
