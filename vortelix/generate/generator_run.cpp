#include "vortelix/generate/generator_run.h"

#include <utility>

#include "common/data_file.h"
#include "platform/clock.h"
#include "vortelix/shell/dialogs.h"

namespace generate {

std::string generating_title(std::string_view file_name) {
    return "GENERATING FILE '" + std::string(file_name) + "':";
}

void open_generation_box(shell::Workbench& workbench, std::string_view title, int pause_ms) {
    shell::open_status_box(workbench, title, one_moment_text);
    if (pause_ms > 0) workbench.clock.delay_ms(pause_ms);
}

bool finish_generation(shell::Workbench& workbench, std::string_view title, GeneratedSeries series) {
    bool fits = true;
    for (const auto& column : series.columns) fits = fits && common::values_fit_data_file(column);
    bool written = false;
    if (!fits) {
        shell::message_box(workbench, generation_stopped_title, series.refusal_text);
    } else {
        std::vector<std::span<const double>> columns(series.columns.begin(), series.columns.end());
        written = shell::create_output_file(workbench, series.root, "DAT", common::format_data_rows(columns));
    }
    shell::close_status_box(workbench, title, one_moment_text);
    if (!written) return false;

    const auto points = static_cast<std::int16_t>(series.columns.front().size());
    shell::adopt_written_series(workbench, {series.root, "DAT", std::move(series.columns.front()),
                                            static_cast<std::int16_t>(series.columns.size()), points,
                                            series.settings, series.sampling_rate});
    return true;
}

}  // namespace generate
