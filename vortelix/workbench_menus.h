// The workbench's wiring: the program's state, and the main menu that names a
// handler for every feature. vortelix/main.cpp and every test that runs the
// workbench make it through make_workbench_state(), so they all run the same menus.
//
// How to wire a feature
// ---------------------
// A feature lives in a folder of its own (vortelix/generate, vortelix/spectrum, ...):
// it includes the shell, the shell never includes it. It offers
//   - a record of what it keeps for the whole run, such as the arrays of its view
//     that live between visits, its parameters, and its sub-menu table, with the
//     start values as member initialisers (e.g. generate::GenerateFeature with its
//     GeneratorState and `shell::MenuTable menu`);
//   - a function that builds that sub-menu. Each item's handler has the type
//     shell::MenuHandler: it gets the workbench and the item it was chosen
//     through (shell::ChosenItem), and returns what the menu loop does next
//     (shell::Reaction: stay, redraw, leave). An action item's handler is
//     shell::pressing(action): the loop presses the chosen item while `action`
//     runs, so no action names its own hot key. A handler reaches the shared state
//     through w.state (file info, series, results, random sources) and captures
//     the feature's record by reference; its X item is shell::exit_to_main_menu;
//   - if entering it prepares a view, the handler of its main-menu item, which
//     returns shell::enter_sub_menu(w, main_item, heading, feature.menu, prepare_view).
// To wire it, add its record to ProgramState below, build its table in
// wire_features (workbench_menus.cpp) and give its main-menu item its handler (for
// a sub-menu without a view, shell::entering(heading, menu)). The records live in
// ProgramState, which never moves, so the references the handlers hold stay good.
#pragma once

#include <memory>

#include "vortelix/delay/delay_feature.h"
#include "vortelix/generate/generator_actions.h"
#include "vortelix/neighbours/false_neighbours_feature.h"
#include "vortelix/other/other_features_menu.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_context.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/spectrum/spectrum_feature.h"
#include "vortelix/surrogate/surrogate_menu.h"
#include "vortelix/views/delay_portrait_view.h"
#include "vortelix/views/time_series_view.h"

namespace vortelix {

// Everything the workbench keeps for the whole run: the shell's shared state (with
// the main menu and the random sources) and one record per feature. Made once, by
// make_workbench_state; it never moves or copies, since handlers hold references
// into it. The exponent and dimension views keep nothing between visits and make
// their table on entry (exponents::make_analysis_menu).
struct ProgramState {
    shell::WorkbenchState shell;

    generate::GenerateFeature generate;
    surrogate::SurrogateFeature surrogate;
    views::TimeSeriesView time_series;
    views::DelayPortraitView delay_portrait;
    spectrum::SpectrumFeature spectrum;
    delay::DelayEstimateFeature delay_estimate;
    neighbours::FalseNeighboursFeature false_neighbours;
    other::OtherFeatures other_features;

    ProgramState() = default;
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;
};

// The program's state with every menu wired and in its start states. Start-up
// (shell::start_workbench_state) then seeds the random sources, allocates the
// cursor buffers and disables the items that need a series.
std::unique_ptr<ProgramState> make_workbench_state();

// The program's workbench on a screen, keys, a speaker and a clock: its state made
// by make_workbench_state, started, and the main screen drawn. main.cpp makes it
// so, and so do the benchmarks that time the program's own wiring.
class ProgramWorkbench {
public:
    ProgramWorkbench(platform::GraphicsSurface& surface, const shell::ScreenSetup& screen, platform::KeySource& keys,
                     platform::Speaker& speaker, platform::Clock& clock);
    ProgramWorkbench(const ProgramWorkbench&) = delete;
    ProgramWorkbench& operator=(const ProgramWorkbench&) = delete;

    shell::Workbench& workbench() { return workbench_; }
    // The main menu until Exit Program.
    void run_main_menu();

private:
    std::unique_ptr<ProgramState> program_;
    shell::Workbench workbench_;
};

}  // namespace vortelix
