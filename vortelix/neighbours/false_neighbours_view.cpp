/*
 * Runs the sub-menu in which the false-neighbour fractions are computed, looked through with a
 * cursor and saved. On entry the user is asked for the parameters, the counts are recomputed if
 * their key no longer matches, and the cursor, drawing and menu keys are set from the result. The
 * feature object carries the counts, the key they were computed for, the cursor and the unsaved
 * flag between these steps. Moving the cursor also writes the embedding dimension back to the
 * workbench's file info.
 */
#include <algorithm>
#include <cmath>

#include "common/format.h"
#include "vortelix/neighbours/false_neighbours_drawing.h"
#include "vortelix/neighbours/false_neighbours_feature.h"
#include "vortelix/neighbours/false_neighbours_files.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/out_of_memory.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/save_item.h"
#include "vortelix/shell/step_items.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace neighbours {

namespace {

using shell::ChosenItem;
using shell::ItemState;
using shell::Workbench;

constexpr const char* computing_title = "COMPUTING FALSE NEAREST NEIGHBOURS:";
constexpr int save_pause_ms = 3500;

// The cursor's lowest m: the file info's embedding dimension is at least 2.
int lowest_cursor(const FalseNeighboursFeature& f) { return std::min(2, static_cast<int>(f.counts.size())); }

// M and R, each kept when the entry is out of range; Esc ends the prompts and
// keeps both, as Enter alone would.
void ask_parameters(Workbench& w, FalseNeighboursFeature& f) {
    const std::optional<long> largest = shell::ask_whole_number(
        w, common::format_text("Enter largest embedding dimension (1-%d):", most_dimensions),
        shell::whole_number_text(f.largest_dimension), 2);
    // Esc here skips the ratio prompt too, whereas an entry out of range is only reported and the
    // ratio is still asked for.
    if (!largest) return;
    if (*largest >= 1 && *largest <= most_dimensions) {
        f.largest_dimension = static_cast<int>(*largest);
    } else {
        shell::report_out_of_range(w, "Largest embedding dimension unchanged.");
    }
    const std::optional<double> ratio =
        shell::ask_real(w, "Enter distance ratio threshold:", shell::real_text(f.ratio), 10);
    if (!ratio) return;
    // An infinite entry would pass the first test alone; NaN fails it.
    if (*ratio > 0 && std::isfinite(*ratio)) {
        f.ratio = *ratio;
    } else {
        shell::report_out_of_range(w, "Distance ratio threshold must be greater than 0.");
    }
}


// Works from the key's settings rather than reading the feature again, so the key stored at the
// end describes the very settings these counts came from.
void compute(Workbench& w, FalseNeighboursFeature& f, const FalseNeighboursKey& key) {
    shell::open_status_box(w, computing_title, shell::one_moment_text);
    shell::show_progress(w, -1);
    f.counts = shell::allocating("OUT OF MEMORY: false neighbours tree\n", [&] {
        return false_nearest_neighbours(shell::points_in_use(w.state), key.settings,
                                        [&w](double percent) { shell::show_progress(w, percent); });
    });
    shell::show_progress(w, 101);
    shell::close_status_box(w, computing_title, shell::one_moment_text);
    f.computed_for = key;
    f.unsaved = true;
}

// The two keys mirror the limits in move_cursor. With two dimensions or fewer the lowest and the
// largest stop coincide, so both keys are disabled.
void set_cursor_items(FalseNeighboursFeature& f) {
    const int largest = static_cast<int>(f.counts.size());
    shell::set_menu_item_state_of(f.menu, 'L', f.cursor > lowest_cursor(f) ? ItemState::enabled : ItemState::disabled);
    shell::set_menu_item_state_of(f.menu, 'R', f.cursor < largest ? ItemState::enabled : ItemState::disabled);
}

// The prompts come before the key is formed, because their answers are part of it; the cursor
// comes after the counts, because its range is their number.
void prepare_view(Workbench& w, FalseNeighboursFeature& f) {
    shell::draw_view_frame(w, shell::view_geometry(w.layout));
    shell::draw_menu(w, f.menu);
    ask_parameters(w, f);
    if (w.state.file_info.reconstruction_delay < 1) {
        // No components to add: every neighbour would stay where it is.
        shell::message_box(w, "NO FALSE NEIGHBOURS:", "They need a reconstruction delay of 1 or more.");
        // Counts and key go together. If delay 3 was computed, then changed to 0 and back to 3, a
        // key left behind would match again and the empty counts would pass for the result.
        f.counts.clear();
        f.computed_for.reset();
    } else {
        if (false_neighbours_out_of_date(f, w.state)) compute(w, f, false_neighbours_key(f, w.state));
    }
    const int largest = static_cast<int>(f.counts.size());
    // The file info's dimension is only brought into range for the cursor, not changed: 12 with 8
    // counts puts the cursor at 8, and the file info keeps 12 until a move.
    f.cursor = largest > 0 ? std::clamp<int>(w.state.file_info.embedding_dimension, lowest_cursor(f), largest) : 0;
    draw_false_neighbours(w, f);
    set_cursor_items(f);
    // The unsaved flag can still be set from a run whose counts were cleared above, so there must
    // also be something to save.
    shell::set_menu_item_state_of(f.menu, 'S', shell::save_item_state(f.unsaved && largest > 0));
}

// One dimension left or right; the file info's embedding dimension follows. A move
// makes the opposite move possible again; the key comes up disabled at the end.
ItemState move_cursor(Workbench& w, FalseNeighboursFeature& f, int direction) {
    const int largest = static_cast<int>(f.counts.size());
    // With 5 dimensions, a step right from 5 is clamped back to 5, and nothing is stored or
    // redrawn.
    const int moved = std::clamp(f.cursor + direction, lowest_cursor(f), largest);
    if (moved != f.cursor) {
        f.cursor = moved;
        if (f.cursor >= 2) w.state.file_info.embedding_dimension = static_cast<std::int16_t>(f.cursor);
        draw_false_neighbours(w, f);
        const char opposite = direction > 0 ? 'L' : 'R';
        shell::show_menu_item_state_of(w, f.menu, opposite, ItemState::enabled);
    }
    // The returned state is for the key just pressed: with 3 dimensions, a step right from 2
    // reaches 3, returns disabled for R and has already enabled L.
    const bool at_end = direction > 0 ? f.cursor >= largest : f.cursor <= lowest_cursor(f);
    return at_end ? ItemState::disabled : ItemState::enabled;
}

shell::SavedResults results_to_save(const Workbench& w, const FalseNeighboursFeature& f) {
    const std::string& root = w.state.file_info.root;
    return {"SAVING FALSE NEAREST NEIGHBOURS:", common::format_text("Creating file '%s.FNN'...", root.c_str()),
            {false_neighbours_file(f.counts, root)}, save_pause_ms};
}

}  // namespace

// The embedding dimension is left out of the key, so moving the cursor does not make the counts
// out of date; a change of series version, delay, mean period, largest dimension or ratio does.
FalseNeighboursKey false_neighbours_key(const FalseNeighboursFeature& f, const shell::WorkbenchState& state) {
    const shell::FileInfo& info = state.file_info;
    return {state.versions.series,
            FalseNeighbourSettings{info.reconstruction_delay, info.mean_period, f.largest_dimension, f.ratio}};
}

// An empty computed_for equals no key, so a feature without a result is out of date.
bool false_neighbours_out_of_date(const FalseNeighboursFeature& f, const shell::WorkbenchState& state) {
    return f.computed_for != false_neighbours_key(f, state);
}

// The handlers capture the feature by reference, so it must outlive the menu and stay at the same
// address.
shell::MenuTable make_false_neighbours_menu(FalseNeighboursFeature& f) {
    shell::MenuTable menu;
    const auto [left, right] =
        shell::cursor_step_items([&f](Workbench& w, int direction) { return move_cursor(w, f, direction); });
    menu.items = {
        left,
        right,
        shell::save_item('S', "~S~ave Results", f.unsaved, [&f](const Workbench& w) { return results_to_save(w, f); }),
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

shell::Reaction view_false_neighbours(Workbench& w, const ChosenItem& main_item, FalseNeighboursFeature& f) {
    return shell::enter_sub_menu(w, main_item, "False Nearest Neighbours", f.menu, [&] { prepare_view(w, f); });
}

}  // namespace neighbours
