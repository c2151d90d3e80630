// Writing a view's result files: each one replaced safely through platform/files
// (a temporary file renamed over the old one), one value a line as "%lf\n".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace spectrum {

struct ResultFile {
    std::string name;      // e.g. "LORENZ.MAG", in the current folder
    std::string contents;
};

// "%lf\n" of each value.
std::string value_lines(std::span<const double> values);

// Writes the files in order and stops at the first that fails, with the
// message-box text for it: "Could not write LORENZ.MAG.".
common::Result<void> write_result_files(const std::vector<ResultFile>& files);

}  // namespace spectrum
