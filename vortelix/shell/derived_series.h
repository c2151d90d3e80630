// Writing a series a feature derives from the current one as the new current data
// file: one column, written while the
// status box of the step is open, and handed over only once the file is written.
//
// The derived values are computed into an array of their own first, so until the
// write has succeeded the previous series and data file stay current; a failed
// write, or values that a data file cannot hold, are reported in a message box and
// change nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/output_file.h"

namespace shell {

struct Workbench;

inline constexpr const char* values_too_large_text = "Values too large for a data file; no file was written.";

// A series about to become the current data file root.extension.
struct SeriesToWrite {
    std::string root;
    std::string extension;
    std::vector<std::vector<double>> columns;  // the file's columns; the first becomes the TimeSeries
    std::optional<AnalysisSettings> settings;  // none: m, J, mean period and analysis time stay
    std::optional<double> sampling_rate;       // none: the rate in force stays
    std::string_view refusal_title = "FILE ERROR:";          // shown, with the text, when a value
    std::string_view refusal_text = values_too_large_text;  // does not fit a data file
};

// Writes the columns (each at least 2 rows, all as long) as root.extension, closes
// the open status box `status_title` / one_moment_text, and on success hands the
// file over: series count the columns written, points in use and points in file
// the rows, the settings and rate given. A value too large for a data file writes
// nothing and shows the refusal first. Returns whether the new file became current.
bool write_series_file(Workbench& workbench, std::string_view status_title, SeriesToWrite series);

// Writes `values` (at least 2, one row each) as root.extension, closes the open
// status box `status_title` / one_moment_text, and on success hands the file
// over: series count 1, points in use and points in file the rows written, and the
// settings given (none: m, J, mean period and analysis time stay). Returns whether
// the new file became current.
bool write_derived_series(Workbench& workbench, std::string_view status_title, const std::string& root,
                          const std::string& extension, std::vector<double> values,
                          std::optional<AnalysisSettings> settings);

}  // namespace shell
