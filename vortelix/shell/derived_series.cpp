/*
 * Writes finished columns to a data file and makes the first of them the current series, with one
 * exit path for refusal, failed write and success. The workbench's series is replaced only in the
 * last step, after the file exists.
 */
#include "vortelix/shell/derived_series.h"

#include <span>
#include <utility>

#include "common/data_file.h"
#include "vortelix/shell/dialogs.h"

namespace shell {

bool write_series_file(Workbench& workbench, std::string_view status_title, SeriesToWrite series) {
    // An empty column list counts as not fitting, so front() below always has a column.
    bool fits = !series.columns.empty();
    for (const std::vector<double>& column : series.columns) fits = fits && common::values_fit_data_file(column);
    bool written = false;
    if (!fits) {
        message_box(workbench, series.refusal_title, series.refusal_text);
    } else {
        // The spans only view the columns, so the columns must not be moved before the rows are
        // formatted.
        const std::vector<std::span<const double>> columns(series.columns.begin(), series.columns.end());
        written = create_output_file(workbench, series.root, series.extension, common::format_data_rows(columns));
    }
    // Reached on every path, and after the refusal box has gone, so the boxes close in reverse
    // order.
    close_status_box(workbench, status_title, one_moment_text);
    if (!written) return false;
    // Taken before the move below empties the first column.
    const auto rows = static_cast<std::int32_t>(series.columns.front().size());
    const auto count = static_cast<std::int16_t>(series.columns.size());
    adopt_written_series(workbench, {series.root, series.extension, std::move(series.columns.front()), count, rows,
                                     series.settings, series.sampling_rate});
    return true;
}

bool write_derived_series(Workbench& workbench, std::string_view status_title, const std::string& root,
                          const std::string& extension, std::vector<double> values,
                          std::optional<AnalysisSettings> settings) {
    std::vector<std::vector<double>> columns;
    columns.push_back(std::move(values));
    return write_series_file(workbench, status_title, {root, extension, std::move(columns), settings, std::nullopt});
}

}  // namespace shell
