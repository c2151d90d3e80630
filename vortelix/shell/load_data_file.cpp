#include "vortelix/shell/load_data_file.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "vortelix/shell/data_loader.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

namespace {

constexpr const char* reading_title = "READING DATA FILE:";
constexpr const char* reading_text = "One moment please.";

bool fail(Workbench& workbench, FileInfo& info, const std::string& text) {
    message_box(workbench, "FILE ERROR:", text);
    info.root = info.previous_root;
    info.extension = info.previous_extension;
    return false;
}

}  // namespace

bool load_data_file(Workbench& workbench) {
    WorkbenchState& state = workbench.state;
    FileInfo& info = state.file_info;
    const std::string name = data_file_name(info.root, info.extension);

    const std::optional<std::string> path = resolve_data_file(info.root, info.extension);
    if (!path) return fail(workbench, info, unable_to_open_text(name));

    const auto measured = measure_data_file(*path, name);
    if (const auto* failure = std::get_if<std::string>(&measured)) return fail(workbench, info, *failure);
    const DataFileShape shape = std::get<DataFileShape>(measured);

    const bool new_file = info.root != info.previous_root || info.extension != info.previous_extension;
    std::int16_t series_number = new_file ? std::int16_t{1} : info.series_number;
    if (series_number > shape.series_count || series_number < 1) series_number = 1;

    open_status_box(workbench, reading_title, reading_text);
    std::variant<std::vector<double>, std::string> column;
    try {
        column = read_data_column(*path, name, shape, series_number);
    } catch (const std::bad_alloc&) {
        fatal_error("OUT OF MEMORY: data array\n");
    }
    if (const auto* failure = std::get_if<std::string>(&column)) {
        close_status_box(workbench, reading_title, reading_text);
        return fail(workbench, info, *failure);
    }

    info.series_count = shape.series_count;
    info.points_in_file = shape.points;
    info.points = shape.points;
    if (new_file) {
        info.embedding_dimension = 3;
        info.reconstruction_delay = 1;
        info.mean_period = static_cast<std::int16_t>(shape.points / 10);
        info.analysis_time = static_cast<std::int16_t>(shape.points / 10);
    }
    info.series_number = series_number;
    info.previous_root = info.root;
    info.previous_extension = info.extension;
    state.series = std::move(std::get<std::vector<double>>(column));
    draw_file_info(workbench, info, panel_contents);
    reset_file_state(state, file_state_loaded);
    close_status_box(workbench, reading_title, reading_text);
    return true;
}

}  // namespace shell
