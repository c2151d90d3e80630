/*
 * Writes a finished series to disk and then makes it the workbench's current data. The two steps
 * are separate calls: create_output_file touches only the disk and reports failure itself, while
 * adopt_written_series changes the shared state and cannot report one, so it belongs after a
 * successful write.
 */
#include "vortelix/shell/output_file.h"

#include <utility>

#include "platform/files.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"

namespace shell {

std::string unable_to_write_text(std::string_view name) {
    return "Unable to write file '" + std::string(name) + "'.";
}

std::string generating_file_title(std::string_view name) { return "GENERATING FILE '" + std::string(name) + "':"; }

bool create_output_file(Workbench& workbench, std::string_view root, std::string_view extension,
                        std::string_view rows) {
    const std::string name = data_file_name(root, extension);
    if (platform::replace_file(name, rows)) return true;
    message_box(workbench, "FILE ERROR:", unable_to_write_text(name));
    return false;
}

void adopt_written_series(Workbench& workbench, WrittenSeries written) {
    WorkbenchState& state = workbench.state;
    FileInfo& info = state.file_info;

    reset_file_state(state, FileState::loaded);
    info.root = written.root;
    info.extension = written.extension;
    // The names are copied above and moved only here; moving first would leave root and extension
    // with unspecified contents.
    info.previous_root = std::move(written.root);
    info.previous_extension = std::move(written.extension);
    info.series_count = written.series_count;
    info.series_number = 1;
    // The length is taken while written.series still holds the values, since it is moved into the
    // state further down.
    info.points_in_file = static_cast<std::int32_t>(written.series.size());
    info.points = written.points;
    if (written.settings) {
        info.embedding_dimension = written.settings->embedding_dimension;
        info.reconstruction_delay = written.settings->reconstruction_delay;
        info.mean_period = written.settings->mean_period;
        info.analysis_time = written.settings->analysis_time;
    }
    if (written.sampling_rate) change_sampling_rate(state, *written.sampling_rate);
    state.series = std::move(written.series);
    // Drawn last, so that the panel shows the new values.
    draw_file_info(workbench, PanelPart::contents);
}

}  // namespace shell
