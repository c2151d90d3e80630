// The workbench with no file loaded, in a scratch folder of its own made the
// current one (data files are opened by bare name), keeping the screen each time a
// key is asked for: the bench of the file-info, loader and start-up tests.
#pragma once

#include <string>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/shell/file_info_menu.h"
#include "vortelix/shell/file_state.h"

namespace shell_testing {

// n rows of `columns` values; row j holds j + 1, 10 (j + 1), 100 (j + 1), ...
inline std::string table_text(int rows, int columns) {
    std::string text;
    for (int j = 0; j < rows; ++j) {
        double value = j + 1;
        for (int k = 0; k < columns; ++k, value *= 10) {
            text += std::to_string(value);
            text += k + 1 < columns ? "\t" : "\n";
        }
    }
    return text;
}

struct FileInfoBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;

    FileInfoBench() {
        folder.enter();
        shell::reset_file_state(state, shell::FileState::none);
        record_screens();
    }

    // Chooses the Set File Info item of `key` with the keys `typed`.
    void choose(char key, std::string_view typed) { run_item(state.file_info_menu, key, typed); }

    // Loads `name` through the File Name item, as a user typing it.
    void load(const std::string& name) { choose('F', name + "\r"); }
};

}  // namespace shell_testing
