// Writing a view's result files: one value a line as "%lf\n", all the files of one
// save replaced together through platform/files, so that a save either replaces
// every file or leaves every old file as it was.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "vortelix/shell/workbench_context.h"

namespace shell {

struct ResultFile {
    std::string name;      // "ROOT.EXT", in the current folder
    std::string contents;
};

// "%lf\n" of each value.
std::string value_lines(std::span<const double> values);

// Writes the files as one set: each is written in full before any replaces its old
// file, and when one cannot be written none is replaced. The failure is the
// message-box text naming the file that could not be written: "Could not write
// ROOT.EXT.".
common::Result<void> write_result_files(const std::vector<ResultFile>& files);

// Writes the files behind the status box (title, text), which stays up `pause_ms`
// to be read; a failure is then told in a "FILE ERROR:" message box. True when
// every file was written.
bool save_result_files(Workbench& workbench, const std::string& title, const std::string& text,
                       const std::vector<ResultFile>& files, int pause_ms);

}  // namespace shell
