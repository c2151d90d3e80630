/*
 * Runs the time-series view: a sub-menu whose items change the horizontal range, and the plot
 * redrawn after each press. Entry computes the value bounds and the range, draws everything and
 * sets the item states. A press then takes the range from the view and the states from its menu,
 * passes both to a step function, stores the new range and the points it covers, and redraws from
 * them. The view and the workbench state are shared by all these steps, so both must be up to date
 * before drawing starts.
 */
#include "vortelix/views/time_series_view.h"

#include <span>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/views/view_support.h"

namespace views {

namespace {

constexpr const char* heading = "View Time Series";

// The height of the range strip above the well: (3 * key_width) / 4.
int strip_height(const shell::ScreenLayout& layout) { return (3 * layout.key_width) / 4; }

// The bar's size is the distance between the viewport's corners, so it covers the text of the
// previous range before the new text is written. A key_width of 40 gives a strip height of 30 and
// a bar 22 high.
void draw_range_strip(shell::Workbench& workbench, const TimeSeriesView& view) {
    const shell::ScreenLayout& l = workbench.layout;
    platform::GraphicsSurface& surface = workbench.surface;
    const int h = strip_height(l);
    surface.set_viewport(l.plot_left + 4, l.plot_top + 4, l.plot_right - 4, l.plot_top + h - 4, true);
    surface.set_fill_colour(workbench.palette.panel);
    surface.bar(0, 0, l.plot_right - l.plot_left - 8, h - 8);
    surface.set_text_style(4);
    surface.set_colour(workbench.palette.label);
    surface.out_text_xy(8, 1, common::format_text("Horizontal Range = [0.0, %.6lg]", view.range.shown));
    surface.out_text_xy(
        300, 1, common::format_text("Vertical Range = [%.6lg, %.6lg]", view.bounds.minimum, view.bounds.maximum));
}

// The braces fill the members in their declared order (increase, decrease, full view), so the
// three keys must keep this order.
TimeSeriesItemStates current_states(const shell::MenuTable& menu) {
    return {shell::menu_item_state(menu, 'I'), shell::menu_item_state(menu, 'D'), shell::menu_item_state(menu, 'F')};
}

using Step = RangeStep (*)(const TimeSeriesRange&, TimeSeriesItemStates);

// The action of Increase, Decrease or Full View.
shell::MenuHandler step_range(TimeSeriesView& view, Step step) {
    // The handler holds a reference to the view, not a copy, so the view must outlive the menu and
    // stay at the same address.
    return shell::pressing([&view, step](shell::Workbench& workbench, const shell::ChosenItem& chosen) {
        const RangeStep next = step(view.range, current_states(view.menu));
        view.range = next.range;
        // The points are stored before the file-info panel and the plot are redrawn, so neither is
        // drawn ahead of the change.
        shell::set_points(workbench.state, points_for_range(workbench.state.file_info, view.range.shown));
        shell::draw_file_info(workbench, shell::PanelPart::contents);
        draw_time_series(workbench, view);
        return show_step_states(
            workbench, chosen,
            {{'I', next.states.increase}, {'D', next.states.decrease}, {'F', next.states.full_view}});
    });
}

}  // namespace

void draw_time_series(shell::Workbench& workbench, const TimeSeriesView& view) {
    const shell::ScreenLayout& l = workbench.layout;
    const shell::Palette& c = workbench.palette;
    platform::GraphicsSurface& surface = workbench.surface;
    const shell::WorkbenchState& state = workbench.state;
    const int h = strip_height(l);

    shell::draw_bevel_box(workbench, l.plot_left + 8, l.plot_top + h, l.plot_right - 8, l.plot_bottom - 8, 0, c.shadow,
                          c.highlight, 2);
    // The viewport lies two pixels inside the box on each side. The width and height below are the
    // distances between its corners, (right - 10) - (left + 10) and (bottom - 10) - (top + h + 2),
    // and must change together with them.
    surface.set_viewport(l.plot_left + 10, l.plot_top + h + 2, l.plot_right - 10, l.plot_bottom - 10, true);
    const int width = l.plot_right - l.plot_left - 20;
    const int height = l.plot_bottom - l.plot_top - h - 12;
    const double rate = state.file_info.sampling_rate;
    const TimeSeriesScale scale = time_series_scale(width, height, view.range.shown, rate, view.bounds);
    // The limit is the whole series, not the points in use, so the line can run past the right
    // edge and be clipped there. At 100 Hz and 2 s, a file of 1000 points gives samples 0 to 201,
    // with sample 200 on the edge.
    const int count = trace_sample_count(rate, view.range.shown, static_cast<int>(state.series.size()));
    draw_time_series_trace(surface, state.series, scale, count, c.trace);

    // The strip sets its own viewport, so it has to follow the trace, which needs the one set
    // above.
    draw_range_strip(workbench, view);
    shell::restore_screen_text(workbench);
}

shell::Reaction view_time_series(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                 TimeSeriesView& view) {
    return shell::enter_sub_menu(workbench, main_item, heading, view.menu, [&workbench, &view]() {
        const shell::FileInfo& info = workbench.state.file_info;
        // The bounds come from the whole series and are not recomputed by a press, so the vertical
        // scale stays the same while the horizontal range changes.
        view.bounds = value_bounds(workbench.state.series);
        view.range = range_at_entry(info);
        const shell::ScreenLayout& l = workbench.layout;
        shell::draw_etched_frame(workbench, {l.plot_left, l.plot_top, l.plot_right, l.plot_bottom});
        draw_time_series(workbench, view);
        const TimeSeriesItemStates states = item_states_at_entry(info);
        set_item_states(view.menu, {{'I', states.increase}, {'D', states.decrease}, {'F', states.full_view}});
    });
}

// The start states match a file of four or more points that are all in use; each entry replaces
// them. The keys I, D and F are the ones by which the handlers look up and set the states.
shell::MenuTable make_time_series_menu(TimeSeriesView& view) {
    shell::MenuTable menu;
    menu.items = {
        {'I', "~I~ncrease Horizontal Range", shell::ItemState::disabled, step_range(view, increase_range)},
        {'D', "~D~ecrease Horizontal Range", shell::ItemState::enabled, step_range(view, decrease_range)},
        {'F', "~F~ull View", shell::ItemState::disabled, step_range(view, full_view)},
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

}  // namespace views
