// Writing a series derived from the current one (a surrogate, increments, the
// series with noise) as the new current data file: one column, written while the
// status box of the step is open, and handed over only once the file is written.
//
// The derived values are computed into an array of their own first, so until the
// write has succeeded the previous series and data file stay current; a failed
// write, or values that a data file cannot hold, are reported in a message box and
// change nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/output_file.h"

namespace shell {

struct Workbench;

inline constexpr const char* values_too_large_text = "Values too large for a data file; no file was written.";

// Writes `values` (at least 2, one row each) as root.extension, closes the open
// status box `status_title` / one_moment_text, and on success hands the file
// over: series count 1, points in use and points in file the rows written, and the
// settings given (none: m, J, mean period and analysis time stay). Returns whether
// the new file became current.
bool write_derived_series(Workbench& workbench, std::string_view status_title, const std::string& root,
                          const std::string& extension, std::vector<double> values,
                          std::optional<AnalysisSettings> settings);

}  // namespace shell
