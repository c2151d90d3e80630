// Finding DRIVANO's result files of the current data file and reading them onto one
// grid: root.Lnn (divergence curves) or root.Cnn (correlation sums), nn being the
// embedding dimension.
//
// The parsing is pure (text in, AnalysisSet out) so that tests call it directly; the
// search and the reading only list the folder and read the texts through
// platform::read_file. Dialogs and the fatal stop belong to the view, which gets
// the failures as messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "vortelix/exponents/analysis_set.h"

namespace exponents {

// The embedding dimension of a result file: the value of the last two characters
// of its name when both are decimal digits ("LORENZ.L05" gives 5); nothing
// otherwise ("LORENZ.LOG", "LORENZ.L5").
std::optional<std::int16_t> dimension_from_name(std::string_view name);

// "%s.%s*" of the data-file root and the kind's letter: "LORENZ.L*".
std::string analysis_file_pattern(std::string_view root, AnalysisKind kind);

// Pre-scan of one file's text into the ranges of graph type 0.
//   Divergence: x_min = 0, x_max = max(x_max, number of values), y over the values.
//   Correlation: x and y over the pairs' fields; then x_max grows by 0.2, once per
//   file, whether or not the file held a readable pair.
void prescan_result_text(AnalysisSet& set, std::string_view text);

// Reads one file's text into trace k (block 0), which must be allocated, then
// computes its local slopes (block 1) and widens the ranges of graph type 1.
//   Divergence: the values from position 0 on, missing_value after them.
//   Correlation: the second fields from position 0 on, 0 after them; then the trace
//   is shifted right by s = trunc((a0 - x_min[0]) / 0.04) positions (a0 = the first
//   pair's ln r, truncated, never rounded), so that grid position j stands for
//   ln r = x_min[0] + 0.04 j; values shifted past the grid are dropped. A file
//   without a readable pair holds no values (all 0) and is not shifted.
void read_result_text(AnalysisSet& set, int k, std::string_view text);

// Lists the result files of the kind for `root` in `folder` ("" for the current
// one), sorted by name with a name present in two cases once, keeps those that pass
// the name test (file_names, file_count) and pre-scans each. A file without the
// columns of its kind (check_result_columns) is not taken; skipped_files says why,
// naming it. The ranges must have been reset. Gives the number of files found; on a
// file that cannot be read, stops and fails with unopenable_file_text of its name.
common::Result<std::int16_t> search_analysis_files(AnalysisSet& set, const std::string& folder,
                                                   std::string_view root);

// Allocates the two blocks of traces, the dimensions and the trace order for
// file_count files of grid_points positions (sizes counted without overflow). Fails
// with the message of the fatal stop, such as "OUT OF MEMORY: plot data\n".
common::Result<void> allocate_analysis_set(AnalysisSet& set);

// Reads the files found by the search into the allocated set: dimensions, both
// blocks, the ranges of graph type 1 and the trace order. Fails with
// unopenable_file_text of the first file that cannot be read.
common::Result<void> read_analysis_files(AnalysisSet& set, const std::string& folder);

// The text "Unable to open data file '%s'." for a result file that cannot be read.
std::string unopenable_file_text(std::string_view name);

}  // namespace exponents
