#include "vortelix/shell/file_state.h"

namespace shell {

namespace {

void set_all_states(MenuTable& table, ItemState item_state) {
    for (int i = 0; i < table.count(); ++i) set_menu_item_state(table, i, item_state);
}

void enable_key(MenuTable& table, char hot_key) { set_menu_item_state_of(table, hot_key, ItemState::enabled); }

}  // namespace

void reset_file_state(WorkbenchState& state, FileState file_state) {
    advance(state.versions.series);
    if (file_state == FileState::none) {
        set_all_states(state.main_menu, ItemState::disabled);
        enable_key(state.main_menu, 'F');
        enable_key(state.main_menu, 'G');
        enable_key(state.main_menu, 'X');
        set_all_states(state.file_info_menu, ItemState::disabled);
        enable_key(state.file_info_menu, 'F');
        enable_key(state.file_info_menu, 'X');
        clear_file_info(state.file_info);
    } else {
        set_all_states(state.main_menu, ItemState::enabled);
        set_all_states(state.file_info_menu, ItemState::enabled);
    }
    // A table without such an item is left as it is.
    set_menu_item_state_of(state.main_menu, 'I', ItemState::disabled);
}

void set_points(WorkbenchState& state, std::int32_t points) {
    if (points != state.file_info.points) advance(state.versions.series);
    state.file_info.points = points;
}

void change_sampling_rate(WorkbenchState& state, double rate) {
    FileInfo& info = state.file_info;
    if (rate != info.sampling_rate) advance(state.versions.sampling_rate);
    info.sampling_rate = rate;
    info.sampling_interval = 1.0 / rate;
}

}  // namespace shell
