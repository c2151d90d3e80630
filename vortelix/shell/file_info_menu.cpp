#include "vortelix/shell/file_info_menu.h"

#include <optional>
#include <string>

#include "common/data_file.h"
#include "common/format.h"
#include "common/result.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_checks.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/load_data_file.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

namespace {

struct IntegerPrompt {
    std::string prompt;
    int max_len;
    IntegerRange range;
};

// Asks for an integer, proposing `current`, and tests the whole converted value.
// Esc keeps the current value, as Enter alone does.
common::Result<std::int32_t> ask_integer(Workbench& workbench, std::int32_t current, const IntegerPrompt& ask) {
    const std::optional<long> typed = ask_whole_number(workbench, ask.prompt, whole_number_text(current), ask.max_len);
    return check_integer_entry(typed.value_or(current), ask.range);
}

// True for an accepted entry; a refused one is shown under "INPUT OUT OF RANGE".
template <typename Value>
bool accepted(Workbench& workbench, const common::Result<Value>& entry) {
    if (!entry) report_out_of_range(workbench, entry.message());
    return entry.ok();
}

// The parameter items without a sampling-rate bound: at least `low`, and no more
// than a 16-bit field holds (the input lengths keep every typed value below that).
constexpr long no_upper_limit = 32767;

// The handler of a parameter item: asks, tests and stores the value; a new value
// advances the parameter's version.
template <typename Field>
MenuHandler set_parameter(Field FileInfo::*field, std::uint32_t InputVersions::*version, IntegerPrompt ask) {
    return pressing([field, version, ask](Workbench& workbench) {
        WorkbenchState& state = workbench.state;
        const auto value = ask_integer(workbench, state.file_info.*field, ask);
        if (!accepted(workbench, value)) return;
        if (*value != state.file_info.*field) advance(state.versions.*version);
        state.file_info.*field = static_cast<Field>(*value);
        draw_file_info(workbench, PanelPart::contents);
    });
}

Reaction choose_file_name(Workbench& workbench, const ChosenItem& chosen) {
    press_menu_item(workbench, chosen, [&] {
        WorkbenchState& state = workbench.state;
        FileInfo& info = state.file_info;
        // The file's own name upper-cased, a folder in front of it kept as it is.
        const SplitName current = split_file_name(data_file_name(info.root, info.extension));
        info.root = current.root;
        info.extension = current.extension;
        std::string buffer = data_file_name(info.root, info.extension);
        info.previous_root = info.root;
        info.previous_extension = info.extension;

        input_text(workbench, "Enter data file name:", buffer, max_typed_name_length);
        const SplitName typed = split_file_name(buffer);
        info.root = typed.root;
        info.extension = typed.extension;
        if (info.root != info.previous_root || info.extension != info.previous_extension) {
            load_data_file(workbench);
        }
    });
    // Once a series is loaded the load has enabled every item: show them so.
    return menu_item_state(chosen.table, 'N') != ItemState::disabled ? Reaction::redraw : Reaction::stay;
}

void choose_series_number(Workbench& workbench) {
    FileInfo& info = workbench.state.file_info;
    if (info.series_count < 2) {
        message_box(workbench, "Only one time series is available.", "Series  1 of 1  already selected.");
        return;
    }
    const auto value = ask_integer(
        workbench, info.series_number,
        {common::format_text("Enter time series number (1-%d):", info.series_count), 3, 1, info.series_count,
         "Time series number unchanged."});
    if (!accepted(workbench, value)) return;
    if (*value != info.series_number) {
        // The reload reads the column of the new number; a reload that fails keeps
        // the loaded series, so the number shown goes back to the loaded one.
        const std::int16_t loaded = info.series_number;
        info.series_number = static_cast<std::int16_t>(*value);
        if (!load_data_file(workbench)) info.series_number = loaded;
    }
    draw_file_info(workbench, PanelPart::contents);
}

void set_data_points(Workbench& workbench) {
    WorkbenchState& state = workbench.state;
    const std::int32_t in_file = state.file_info.points_in_file;
    const auto value = ask_integer(
        workbench, state.file_info.points,
        {common::format_text("Enter number of data points (2-%d):", in_file), count_entry_length(in_file), 2,
         in_file, "Number of data points unchanged."});
    if (!accepted(workbench, value)) return;
    set_points(state, *value);
    draw_file_info(workbench, PanelPart::contents);
}

void set_sampling_rate(Workbench& workbench) {
    WorkbenchState& state = workbench.state;
    const double current = state.file_info.sampling_rate;
    const common::Result<double> rate =
        check_sampling_rate(ask_real(workbench, "Enter sampling rate (Hz):", real_text(current), 10).value_or(current));
    if (!accepted(workbench, rate)) return;
    change_sampling_rate(state, *rate);
    draw_file_info(workbench, PanelPart::contents);
}

}  // namespace

MenuTable make_file_info_menu() {
    using enum Availability;
    MenuTable menu;
    menu.items = {
        {'F', "~F~ile Name", ItemState::enabled, choose_file_name, always},
        {'N', "Series ~N~umber", ItemState::disabled, pressing(choose_series_number), with_series},
        {'P', "Data ~P~oints", ItemState::disabled, pressing(set_data_points), with_series},
        {'E', "~E~mbedding Dimension", ItemState::disabled,
         set_parameter(&FileInfo::embedding_dimension, &InputVersions::embedding_dimension,
                       {"Enter embedding dimension:", 3, 2, no_upper_limit, "Embedding dimension must be greater than 1."}),
         with_series},
        {'R', "~R~econstruction Delay", ItemState::disabled,
         set_parameter(&FileInfo::reconstruction_delay, &InputVersions::reconstruction_delay,
                       {"Enter reconstruction delay (# sampling intervals):", 4, 1, no_upper_limit,
                        "Reconstruction delay must be greater than 0."}),
         with_series},
        {'M', "~M~ean Period", ItemState::disabled,
         set_parameter(&FileInfo::mean_period, &InputVersions::mean_period,
                       {"Enter mean period or related quantity:", 4, 2, no_upper_limit,
                        "Mean period must be greater than 1."}),
         with_series},
        {'A', "~A~nalysis Time", ItemState::disabled,
         set_parameter(&FileInfo::analysis_time, &InputVersions::analysis_time,
                       {"Enter analysis time (# sampling intervals):", 4, 2, no_upper_limit,
                        "Analysis time must be greater than 1."}),
         with_series},
        {'S', "~S~ampling Rate", ItemState::disabled, pressing(set_sampling_rate), with_series},
        exit_to_main_menu_item(),
    };
    return menu;
}

Reaction file_info_menu(Workbench& workbench, const ChosenItem& main_item) {
    return enter_sub_menu(workbench, main_item, file_info_heading, workbench.state.file_info_menu);
}

}  // namespace shell
