/*
 * Loads one column of the named data file as the current series. The text is read, measured and
 * checked against the available memory, and the column is read into a local result; only then are
 * the file info, the series and the menu states replaced. A failure on the way shows a message,
 * puts the previous name back and returns false, with the loaded series untouched. Callers put the
 * wanted name or series number into the file info before the call.
 */
#include "vortelix/shell/load_data_file.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/allocation.h"
#include "common/format.h"
#include "common/result.h"
#include "platform/memory.h"
#include "vortelix/shell/data_loader.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

namespace {

constexpr const char* reading_title = "READING DATA FILE:";

// Files of more rows than the workbench once held show a progress box while their
// values are read; smaller ones load as they always did, in a moment.
constexpr std::int32_t rows_read_without_progress = 32767;

// The cast matches the %ld in the format, whatever type the 32-bit count has.
std::string no_memory_text(std::int32_t rows) {
    return common::format_text("Not enough memory for %ld data points.", static_cast<long>(rows));
}


// Restores the name only. The series number is the caller's to put back, as choose_series_number
// does.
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
    const common::Result<std::string> text = read_data_file(info.root, info.extension);
    if (!text) return fail(workbench, info, text.message());
    const common::Result<DataFileShape> measured = measure_data_file(*text);
    if (!measured) return fail(workbench, info, measured.message());
    const DataFileShape shape = *measured;

    // Must be worked out before the previous name is overwritten below. Choosing another series
    // leaves the name alone, so it counts as the same file and keeps its parameters.
    const bool new_file = info.root != info.previous_root || info.extension != info.previous_extension;
    std::int16_t series_number = new_file ? std::int16_t{1} : info.series_number;
    // The file may have changed since it was last measured: number 5 falls back to 1 if only 3
    // series remain.
    if (series_number > shape.series_count || series_number < 1) series_number = 1;

    // A series too long for the memory at hand is refused like a file that is no
    // table: the loaded series stays current.
    if (!series_fits_in_memory(shape.points, platform::available_memory_bytes())) return fail(workbench, info, no_memory_text(shape.points));

    open_status_box(workbench, reading_title, one_moment_text);
    // 32767 rows load without progress, 32768 with it.
    const bool with_progress = shape.points > rows_read_without_progress;
    if (with_progress) show_progress(workbench, -1);
    const ReadProgress progress = [&](double percent) {
        if (with_progress) show_progress(workbench, percent);
    };
    // Running out of memory during the read becomes an ordinary failure, as the earlier check is
    // made before the column is allocated.
    common::Result<std::vector<double>> column = common::unless_out_of_memory(
        [&] { return read_data_column(*text, shape, series_number, progress); },
        [&]() -> common::Result<std::vector<double>> { return common::Failure{no_memory_text(shape.points)}; });
    // Comes before the failure test so that the progress display gets its last call on either
    // outcome.
    if (with_progress) show_progress(workbench, 101);
    if (!column) {
        close_status_box(workbench, reading_title, one_moment_text);
        return fail(workbench, info, column.message());
    }

    // From here on nothing can be refused, so the record and the series change together.
    info.series_count = shape.series_count;
    info.points_in_file = shape.points;
    info.points = shape.points;
    if (new_file) {
        info.embedding_dimension = 3;
        info.reconstruction_delay = 1;
        // A tenth of the length in whole numbers: 25000 rows give 2500.
        info.mean_period = shape.points / 10;
        info.analysis_time = shape.points / 10;
    }
    info.series_number = series_number;
    // Marks this name as the loaded one, which the next load compares with and a failed one
    // returns to.
    info.previous_root = info.root;
    info.previous_extension = info.extension;
    state.series = std::move(*column);
    draw_file_info(workbench, info, PanelPart::contents);
    // With FileState::loaded the reset leaves the file info just stored as it is, and enables the
    // items that need a series.
    reset_file_state(state, FileState::loaded);
    close_status_box(workbench, reading_title, one_moment_text);
    return true;
}

}  // namespace shell
