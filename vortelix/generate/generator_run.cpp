#include "vortelix/generate/generator_run.h"

#include <utility>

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
    return shell::write_series_file(workbench, title,
                                    {series.root, "DAT", std::move(series.columns), series.settings,
                                     series.sampling_rate, generation_stopped_title, series.refusal_text});
}

}  // namespace generate
