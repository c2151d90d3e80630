// Writing a series the workbench made (from nothing, or from the current series) to
// a data file, and handing that file over as the current data file, exactly as if
// it had been loaded.
//
// The order is fixed so that a failure loses nothing: the caller computes the new
// series and its rows first, create_output_file writes them, and only when that
// succeeded does adopt_written_series replace the TimeSeries and the file info.
// A file that cannot be written leaves the previous data file current and usable.
//
// The file is replaced safely: the rows go to a temporary file in the same folder,
// which is then renamed over any old file of that name (platform/files). No command
// interpreter is involved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vortelix/shell/workbench_state.h"

namespace shell {

struct Workbench;

// "Unable to write file '%s'." with the name ("ROOT.EXT").
std::string unable_to_write_text(std::string_view name);

// "GENERATING FILE '%s':", the title of the status box while a new file is made.
std::string generating_file_title(std::string_view name);

// Writes `rows` (the whole text of the data file) as root.extension in the current
// folder, replacing any file of that name. On failure shows "FILE ERROR:" with a
// line naming the file, waits for a key, leaves any old file as it was and returns
// false.
bool create_output_file(Workbench& workbench, std::string_view root, std::string_view extension,
                        std::string_view rows);

// The four analysis parameters a hand-over may set; the start values (m 3, J 1,
// mean period 10, analysis time 50) are those that most written series start
// with.
struct AnalysisSettings {
    std::int16_t embedding_dimension = 3;
    std::int32_t reconstruction_delay = 1;
    std::int32_t mean_period = 10;
    std::int32_t analysis_time = 50;
};

// What becomes current once a file has been written.
struct WrittenSeries {
    std::string root;       // the written file's name, also the previous name
    std::string extension;
    TimeSeries series;      // the column that becomes the TimeSeries; its length is the points in file
    std::int16_t series_count = 1;             // the columns written; series number becomes 1
    std::int32_t points = 0;                   // the points in use
    std::optional<AnalysisSettings> settings;  // none: m, J, mean period and analysis time stay
    std::optional<double> sampling_rate;       // none: the rate in force stays
};

// Makes the written file the current data file: every file-dependent menu item
// enabled and the series version advanced (reset_file_state with a file loaded),
// the name, the series, the counts and the settings given stored, and the panel's
// contents redrawn. A new sampling rate (above 0) also sets the interval to
// 1 / rate (change_sampling_rate).
void adopt_written_series(Workbench& workbench, WrittenSeries written);

}  // namespace shell
