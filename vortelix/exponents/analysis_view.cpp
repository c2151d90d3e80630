/*
 * Runs an analysis view from the main-menu choice to the return. enter_analysis_view keeps the
 * session on its stack, ties the menu handlers to it, draws frames and menu, loads the files and
 * then gives control to run_menu. The handlers change the session's view state and redraw from it.
 * Loading goes in a fixed order, because the search gives the ranges, the ranges give the grid,
 * and the grid sizes the arrays that are read into. A load that fails ends the program or leaves a
 * menu with only Exit, so no handler indexes an empty set.
 */
#include "vortelix/exponents/analysis_view.h"

#include "platform/clock.h"
#include "vortelix/exponents/analysis_drawing.h"
#include "vortelix/exponents/analysis_files.h"
#include "vortelix/exponents/analysis_session.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/step_items.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/title_panel.h"
#include "vortelix/shell/workbench_state.h"

namespace exponents {

namespace {

constexpr const char* file_error_title = "FILE ERROR:";
constexpr const char* no_files_text = "No analysis files available for this time series.";
constexpr const char* too_short_text = "Too few points in the analysis files for a fit.";
constexpr int status_pause_ms = 2000;

// Points to a session on the stack of enter_analysis_view, so it may be followed only while that
// call runs.
const AnalysisSession* open_session = nullptr;

// Marks the session as the open one for as long as the view runs.
class OpenSessionMark {
public:
    explicit OpenSessionMark(const AnalysisSession& session) { open_session = &session; }
    ~OpenSessionMark() { open_session = nullptr; }
    // A copy would clear open_session in its own destructor while the view is still running.
    OpenSessionMark(const OpenSessionMark&) = delete;
    OpenSessionMark& operator=(const OpenSessionMark&) = delete;
};

// A result file that cannot be read ends the program, after the user has read why.
[[noreturn]] void stop_on_unreadable_file(shell::Workbench& workbench, const common::Failure& failure) {
    shell::message_box(workbench, file_error_title, failure.message);
    shell::fatal_error(failure.message);
}

// Only Exit can be chosen: the view has nothing to show.
void disable_view_items(AnalysisSession& session) {
    for (int i = 0; i < session.menu.count(); ++i) {
        // Exit is recognised by its hot key and not by its place, so the items can be reordered
        // without touching this loop.
        if (session.menu.items[i].hot_key != 'X') {
            shell::set_menu_item_state(session.menu, i, shell::ItemState::disabled);
        }
    }
    // The menu was already drawn with its items enabled before loading began, so the new states
    // show only after this.
    shell::draw_menu(session.workbench, session.menu);
}

// Callers return right after this, before view.loaded is set, so leaving a refused view skips the
// release of the arrays.
void refuse_view(AnalysisSession& session, const char* text) {
    shell::message_box(session.workbench, file_error_title, text);
    disable_view_items(session);
}

std::int16_t search_files(AnalysisSession& session) {
    shell::Workbench& workbench = session.workbench;
    const char* title = "SEARCHING FOR ANALYSIS FILES:";
    shell::open_status_box(workbench, title, shell::one_moment_text);
    workbench.clock.delay_ms(status_pause_ms);
    const common::Result<std::int16_t> found = search_analysis_files(session.set, "", workbench.state.file_info.root);
    shell::close_status_box(workbench, title, shell::one_moment_text);
    // The status box is closed before the result is tested, so an error box does not open on top
    // of it.
    if (!found) stop_on_unreadable_file(workbench, found.failure());
    // A skipped file is reported but does not stop the view. If all were skipped, these boxes come
    // first and the no-files box follows from the count of 0.
    for (const std::string& skipped : session.set.skipped_files) shell::message_box(workbench, file_error_title, skipped);
    return *found;
}

// Needs the grid computed and the arrays allocated, since AnalysisSet::trace cuts its spans out of
// trace_values by grid_points.
void read_files(AnalysisSession& session) {
    shell::Workbench& workbench = session.workbench;
    const char* title = "READING ANALYSIS FILES:";
    shell::open_status_box(workbench, title, shell::one_moment_text);
    workbench.clock.delay_ms(status_pause_ms);
    const common::Result<void> read = read_analysis_files(session.set, "");
    shell::close_status_box(workbench, title, shell::one_moment_text);
    if (!read) stop_on_unreadable_file(workbench, read.failure());
}

// Search, size, allocate, read and plot; or say why there is nothing to plot.
void load_and_plot(AnalysisSession& session) {
    shell::Workbench& workbench = session.workbench;
    shell::FileInfo& info = workbench.state.file_info;
    AnalysisSet& set = session.set;

    // The kind is set here because compute_grid and grid_step branch on it; the reset that follows
    // leaves it alone.
    set_analysis_scales(set, session.kind.files, info.sampling_interval, info.sampling_rate);
    reset_analysis_set(set);
    session.view = AnalysisView{};

    if (search_files(session) == 0) {
        refuse_view(session, no_files_text);
        return;
    }
    compute_grid(set);
    // Also catches w = 0. With fewer than three positions place_initial_cursors could not keep its
    // two cursors two steps apart inside the grid.
    if (set.grid_points < min_grid_points) {
        refuse_view(session, too_short_text);
        return;
    }
    if (session.kind.sets_analysis_time) {
        // Positions count from 0, so 500 of them end at 499. horizontal_range_text compares x_max
        // - 1 with this value to choose the end it shows.
        info.analysis_time = static_cast<std::int32_t>(set.grid_points - 1);
    }
    if (const common::Result<void> allocated = allocate_analysis_set(set); !allocated) {
        shell::fatal_error(allocated.message());
    }
    // Set as soon as the arrays exist, because leave_analysis_view releases them only when this is
    // true.
    session.view.loaded = true;
    read_files(session);

    // Step and cursors come before the first drawing, since draw_traces draws the cursor lines as
    // well.
    session.view.cursor_step = cursor_step_for(set.grid_points);
    place_initial_cursors(session.view, set.kind, set.grid_points);
    draw_traces(session, true);
    if (session.kind.sets_analysis_time) shell::draw_file_info(workbench, shell::PanelPart::contents);
}

void change_trace(AnalysisSession& session) {
    AnalysisView& view = session.view;
    // Steps through trace_order, so the highlight climbs by embedding dimension and wraps: three
    // files give 0, 1, 2, 0.
    view.trace = view.trace + 1 < session.set.file_count ? view.trace + 1 : 0;
    // The highlighted trace is two pixels thick, so drawing the old one again in
    // the plain colour would leave its second row behind: the graph is drawn
    // anew, and the cursor lines with it, whose saved strips then show the new
    // highlight only.
    draw_traces(session, true);
}

void change_cursor(AnalysisSession& session) {
    session.view.selected_cursor = other_cursor(session.view.selected_cursor);
    // Neither line moves, but the readout gives the position of the selected cursor and so has to
    // change.
    draw_cursors(session, false);
}

void change_graph_type(AnalysisSession& session) {
    // Highlighted trace and cursors are kept. The fit stays on the traces even when slopes are
    // shown, so its slope and goodness do not change here.
    session.view.graph_type = other_graph_type(session.view.graph_type);
    draw_traces(session, true);
}

// The selected cursor one grid point left or right; both keys stay enabled.
shell::ItemState move_cursor(AnalysisSession& session, int direction) {
    // Only the sign of direction counts; the distance is view.cursor_step, cut short where a
    // cursor meets its limit.
    if (direction < 0) {
        move_selected_cursor_left(session.view);
    } else {
        move_selected_cursor_right(session.view, session.set.grid_points);
    }
    draw_cursors(session, false);
    return shell::ItemState::enabled;
}

shell::Reaction leave_analysis_view(AnalysisSession& session, const shell::ChosenItem& exit_item) {
    if (session.view.loaded) {
        reset_analysis_set(session.set);  // releases the traces, dimensions and order
        session.view.loaded = false;
    }
    return shell::exit_to_main_menu(session.workbench, exit_item);
}

}  // namespace

const AnalysisSession* open_analysis_session() { return open_session; }

// The handlers hold the session by reference, so the returned table must not outlive it. Storing
// it in that same session meets this.
shell::MenuTable make_analysis_menu(AnalysisSession& session) {
    // Wraps a plain function on the session as a menu handler; the workbench passed in is ignored
    // because the session carries its own.
    auto act = [&session](void (*action)(AnalysisSession&)) {
        return shell::pressing([&session, action](shell::Workbench&) { action(session); });
    };
    // One handler serves both cursor keys and tells them apart by direction.
    const auto [left, right] = shell::cursor_step_items(
        [&session](shell::Workbench&, int direction) { return move_cursor(session, direction); });
    shell::MenuTable menu;
    menu.items = {
        {'T', "Change ~T~race", shell::ItemState::enabled, act(change_trace)},
        {'C', "Change ~C~ursor", shell::ItemState::enabled, act(change_cursor)},
        {'G', "Change ~G~raph Type", shell::ItemState::enabled, act(change_graph_type)},
        left,
        right,
        shell::exit_to_main_menu_item([&session](shell::Workbench&, const shell::ChosenItem& exit_item) {
            return leave_analysis_view(session, exit_item);
        }),
    };
    return menu;
}

shell::Reaction enter_analysis_view(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                    const AnalysisViewKind& kind) {
    shell::press_menu_item(workbench, main_item);
    shell::draw_title_panel(workbench, kind.heading, false);

    AnalysisSession session(workbench, workbench.state.cursor_buffers, kind);
    // From here on the session must stay at its address, as the menu inside it refers back to it.
    session.menu = make_analysis_menu(session);
    // Declared after session and so destroyed before it, which clears open_session while its
    // target still exists.
    const OpenSessionMark mark(session);
    draw_view_frames(session);
    shell::draw_menu(workbench, session.menu);

    load_and_plot(session);
    // Reached after a refused load too, so the user leaves through Exit in either case.
    shell::run_menu(workbench, session.menu);
    return shell::back_to_main_menu(workbench);
}

}  // namespace exponents
