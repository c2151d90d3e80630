/*
 * Keeps the menus, the file info and the input versions in step when a series is loaded or
 * dropped, or when the points or the rate change. Each setter compares with the stored value
 * before overwriting it, so entering the same value again leaves cached results valid.
 */
#include "vortelix/shell/file_state.h"

namespace shell {

namespace {

// The state the item's declared availability gives it in `file_state`.
ItemState state_after_reset(const MenuItem& item, FileState file_state) {
    switch (item.availability) {
        case Availability::always:
            return ItemState::enabled;
        case Availability::with_series:
            return file_state == FileState::loaded ? ItemState::enabled : ItemState::disabled;
        case Availability::never:
            return ItemState::disabled;
        case Availability::by_its_feature:
            break;
    }
    // An item governed by its feature keeps whatever state it has; for the others a reset replaces
    // even a pressed state.
    return item.state;
}

void apply_availability(MenuTable& table, FileState file_state) {
    for (MenuItem& item : table.items) item.state = state_after_reset(item, file_state);
}

}  // namespace

void reset_file_state(WorkbenchState& state, FileState file_state) {
    // Advances even when the same file is loaded again, as its values may differ.
    advance(state.versions.series);
    apply_availability(state.main_menu, file_state);
    apply_availability(state.file_info_menu, file_state);
    if (file_state == FileState::none) clear_file_info(state.file_info);
}

void set_points(WorkbenchState& state, std::int32_t points) {
    if (points != state.file_info.points) advance(state.versions.series);
    state.file_info.points = points;
}

// The caller must have checked the rate, since it is divided into 1 here: 250 Hz gives an interval
// of 0.004 s.
void change_sampling_rate(WorkbenchState& state, double rate) {
    FileInfo& info = state.file_info;
    if (rate != info.sampling_rate) advance(state.versions.sampling_rate);
    info.sampling_rate = rate;
    info.sampling_interval = 1.0 / rate;
}

}  // namespace shell
