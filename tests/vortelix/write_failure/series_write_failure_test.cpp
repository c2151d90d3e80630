// The workbench when a write fails halfway through a file: a forked child of the
// test runs the workbench with every file limited in size (SIGXFSZ ignored, so the
// write stops midway with EFBIG as on a full disk). The user is told in a message
// box, the old file is as it was, no temporary file is left, and the file loaded
// before stays the current one.
#include <algorithm>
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
    const char* file;     // the file the keys write
    const char* message;  // the message box's line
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
    if (!test_support::limit_file_size_of_this_process(2000)) return "no file-size limit";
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
    // Each file written holds well over the 2000 bytes the child may write.
    const Case cases[] = {
        {"Henon map", "ge" "500\r" "7\r" "\r" "\r" "0.1\r" "0.2\r" " " "x", "HENON.DAT",
         "Unable to write file 'HENON.DAT'."},
        {"phase-randomized surrogate", "up" " " "x", "TABLES2.DAT", "Unable to write file 'TABLES2.DAT'."},
        {"increments", "oi" " " " " "x", "TABLE.I01", "Unable to write file 'TABLE.I01'."},
        {"saved spectra", "ss" " " "x", "TABLE.MAG", "Could not write TABLE.MAG."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ScratchFolder folder("workbench_write_failure");
        folder.write("TABLE.DAT", table(1000));
        const std::string earlier = std::string("earlier ") + c.file + "\n";
        folder.write(c.file, earlier);
        EXPECT_EXIT(
            {
                const std::string why = run_under_limit(folder.path(), c);
                std::fprintf(stderr, "%s\n", why.c_str());
                std::_Exit(why.empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(folder.read(c.file), earlier);
        std::vector<std::string> expected_names = {c.file, "TABLE.DAT"};
        std::sort(expected_names.begin(), expected_names.end());
        EXPECT_EQ(names_in(folder), expected_names) << "a temporary file was left";
    }
}
