/*
 * Draws the delay portrait of the points in use in two square wells, with a panel between them for
 * the plot range and the delay, and lets a sub-menu step the delay. Entering the view finds the
 * value bounds once; later redraws reuse them, since a new delay does not change the values. A
 * press runs through step_delay: a step function works out the next delay and item states, the
 * delay is stored in the shared file_info, and the drawing code reads it from there.
 */
#include "vortelix/views/delay_portrait_view.h"

#include <algorithm>
#include <span>
#include <string>

#include "common/format.h"
#include "platform/graphics/graphics_surface.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/views/view_support.h"

namespace views {

namespace {

constexpr const char* heading = "View Delay Portrait";

// The side of each square well.
int well_side(const shell::ScreenLayout& layout) { return layout.plot_bottom - layout.plot_top - 16; }

// Finds the items by their key letters, so these must match the letters in
// make_delay_portrait_menu.
DelayItemStates current_states(const shell::MenuTable& menu) {
    return {shell::menu_item_state(menu, 'I'), shell::menu_item_state(menu, 'D'), shell::menu_item_state(menu, 'Z')};
}

using Step = DelayStep (*)(const shell::FileInfo&, DelayItemStates);

// The action of Increase, Decrease or Set Delay to Zero: the new delay drawn, the
// other two items redrawn in their new states, the pressed one released in its own.
shell::MenuHandler step_delay(DelayPortraitView& view, Step step) {
    // The handler keeps a reference to the view, so the view must stay at its address for as long
    // as the menu is in use.
    return shell::pressing([&view, step](shell::Workbench& workbench, const shell::ChosenItem& chosen) {
        shell::FileInfo& info = workbench.state.file_info;
        const DelayStep next = step(info, current_states(view.menu));
        // Stored before drawing, because both the panel and the wells take the delay from
        // file_info and not from an argument.
        info.reconstruction_delay = next.delay;
        draw_delay_portrait(workbench, view);
        return show_step_states(workbench, chosen,
                                {{'I', next.states.increase}, {'D', next.states.decrease}, {'Z', next.states.zero}});
    });
}

}  // namespace

void draw_portrait_panel(shell::Workbench& workbench, const DelayPortraitView& view) {
    const shell::ScreenLayout& l = workbench.layout;
    const shell::Palette& c = workbench.palette;
    const shell::FileInfo& info = workbench.state.file_info;
    platform::GraphicsSurface& surface = workbench.surface;
    const int s = well_side(l);

    surface.set_viewport(l.plot_left + s + 10, l.plot_top + 10, l.plot_right - s - 10, l.plot_bottom - 6, true);
    // Equals the width of the viewport just set: with plot_left 0, plot_right 639 and s = 200 the
    // viewport runs from 210 to 429, and w is 639 - 400 - 20 = 219. Coordinates from here on count
    // from the panel's corner.
    const int w = l.plot_right - l.plot_left - 2 * s - 20;
    surface.set_fill_colour(c.panel);
    // Filling the panel first wipes the texts of the previous delay, which would otherwise show
    // through the new ones.
    surface.bar(0, 0, w, s);
    surface.set_text_style(4);
    // The distance from a heading to its value, taken from the width of two letters so that it
    // follows the font: a width of 16 gives 20 pixels.
    const int p = static_cast<int>(1.25 * surface.text_width("Pp"));
    surface.set_text_justify(platform::HorizontalJustify::centre, platform::VerticalJustify::top);
    surface.set_colour(c.label);
    surface.out_text_xy(w / 2, 40, "Plot Range");
    surface.out_text_xy(w / 2, 125, "Reconstruction Delay");
    surface.set_colour(c.value);
    surface.out_text_xy(w / 2, p + 40, common::format_text("[%.4lg, %.4lg]", view.bounds.minimum, view.bounds.maximum));
    // The delay is kept as a count of samples; multiplied by the sampling interval it becomes a
    // time, so 5 samples at 0.02 show as 0.1, with the count itself on the line below.
    surface.out_text_xy(w / 2, p + 125,
                        common::format_text("%.6lg", info.reconstruction_delay * info.sampling_interval));
    surface.out_text_xy(w / 2, 2 * p + 125, common::format_text("(%d sampling intervals)", info.reconstruction_delay));

    shell::finish_panels(workbench);
}

void draw_delay_portrait(shell::Workbench& workbench, const DelayPortraitView& view) {
    const shell::ScreenLayout& l = workbench.layout;
    const shell::Palette& c = workbench.palette;
    platform::GraphicsSurface& surface = workbench.surface;
    const int s = well_side(l);

    draw_portrait_panel(workbench, view);
    shell::draw_bevel_box(workbench, l.plot_left + 8, l.plot_top + 8, l.plot_left + s + 8, l.plot_top + s + 8, 0,
                          c.shadow, c.highlight, 2);
    shell::draw_bevel_box(workbench, l.plot_right - 8 - s, l.plot_top + 8, l.plot_right - 8, l.plot_top + s + 8, 0,
                          c.shadow, c.highlight, 2);

    // The scale covers s - 4 pixels, the extent of both viewports below, which start 2 pixels
    // inside the bevel boxes. With s = 200 that is 196; a change to the viewport margins needs the
    // same change here.
    const PortraitScale scale = portrait_scale(s - 4, view.bounds);
    const std::span<const double> values = shell::points_in_use(workbench.state);
    const int delay = workbench.state.file_info.reconstruction_delay;
    // The pairs' pixels are found once: they are the right well, and the left one
    // too when the portrait is too long to be a line.
    const PortraitPixels dots = portrait_pixels(values, delay, scale);
    surface.set_viewport(l.plot_left + 10, l.plot_top + 10, l.plot_left + s + 6, l.plot_top + s + 6, true);
    if (portrait_is_a_line(static_cast<int>(values.size()), delay)) {
        draw_portrait_line(surface, values, delay, scale, c.trace);
    } else {
        put_portrait_pixels(surface, dots, c.trace);
    }
    // The same pixels fit here without recomputing, since they are relative to the viewport and
    // both wells have the same size.
    surface.set_viewport(l.plot_right - 6 - s, l.plot_top + 10, l.plot_right - 10, l.plot_top + s + 6, true);
    put_portrait_pixels(surface, dots, c.trace);
    // Without this, later drawing would stay clipped to the right well.
    shell::reset_viewport(workbench);
}

shell::Reaction view_delay_portrait(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                    DelayPortraitView& view) {
    return shell::enter_sub_menu(workbench, main_item, heading, view.menu, [&workbench, &view]() {
        // The bounds come first, since both the panel text and the scale of the wells use them.
        // They are found anew at each entry because the current series may have changed since the
        // last one.
        view.bounds = value_bounds(shell::points_in_use(workbench.state));
        const shell::ScreenLayout& l = workbench.layout;
        shell::draw_etched_frame(workbench, {l.plot_left, l.plot_top, l.plot_right, l.plot_bottom});
        draw_delay_portrait(workbench, view);
        // The menu table outlives a visit, so the states left by an earlier one are replaced by
        // those that suit the present delay.
        const DelayItemStates states = delay_states_at_entry(workbench.state.file_info.reconstruction_delay);
        set_item_states(view.menu, {{'I', states.increase}, {'D', states.decrease}, {'Z', states.zero}});
    });
}

// The letters I, D and Z are also used to look up and set the item states elsewhere here, so
// renaming a key means changing it in each place. The step lambdas must stay without captures, as
// Step is a plain function pointer.
shell::MenuTable make_delay_portrait_menu(DelayPortraitView& view) {
    shell::MenuTable menu;
    menu.items = {
        {'I', "~I~ncrease Delay", shell::ItemState::enabled,
         step_delay(view,
                    [](const shell::FileInfo& info, DelayItemStates states) {
                        // Increasing also needs the number of points, which the other two steps do
                        // without.
                        return increase_delay(info.reconstruction_delay, info.points, states);
                    })},
        {'D', "~D~ecrease Delay", shell::ItemState::enabled,
         step_delay(view,
                    [](const shell::FileInfo& info, DelayItemStates states) {
                        return decrease_delay(info.reconstruction_delay, states);
                    })},
        {'Z', "Set Delay to ~Z~ero", shell::ItemState::enabled,
         step_delay(view, [](const shell::FileInfo&, DelayItemStates states) { return zero_delay(states); })},
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

}  // namespace views
