// Writing a view's result files: each one replaced safely through platform/files
// (a temporary file renamed over the old one), one value a line as "%lf\n".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

struct ResultFile {
    std::string name;      // e.g. "LORENZ.MAG", in the current folder
    std::string contents;
};

// "%lf\n" of each value.
std::string value_lines(std::span<const double> values);

// Writes the files in order and stops at the first that fails, with the
// message-box text for it: "Could not write LORENZ.MAG.".
common::Result<void> write_result_files(const std::vector<ResultFile>& files);

// A view's Save item: writes the files behind the status box (title, text), which
// stays up `pause_ms` to be read; a failure is then told in a "FILE ERROR:" message
// box. True when every file was written.
bool save_result_files(Workbench& workbench, const std::string& title, const std::string& text,
                       const std::vector<ResultFile>& files, int pause_ms);

}  // namespace shell
