#include "vortelix/shell/derived_series.h"

#include <utility>

#include "common/data_file.h"
#include "vortelix/shell/dialogs.h"

namespace shell {

bool write_derived_series(Workbench& workbench, std::string_view status_title, const std::string& root,
                          const std::string& extension, std::vector<double> values,
                          std::optional<AnalysisSettings> settings) {
    bool written = false;
    if (!common::values_fit_data_file(values)) {
        message_box(workbench, "FILE ERROR:", values_too_large_text);
    } else {
        written = create_output_file(workbench, root, extension, common::format_data_rows({values}));
    }
    close_status_box(workbench, status_title, one_moment_text);
    if (!written) return false;
    const auto rows = static_cast<std::int16_t>(values.size());
    adopt_written_series(workbench, {root, extension, std::move(values), 1, rows, settings, {}});
    return true;
}

}  // namespace shell
