#include "vortelix/workbench_menus.h"

#include "vortelix/exponents/dimension_view.h"
#include "vortelix/exponents/exponent_view.h"
#include "vortelix/shell/file_info_menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_screen.h"

namespace vortelix {

namespace {

using shell::ChosenItem;
using shell::ItemState;
using shell::MenuHandler;
using shell::Workbench;

// The features' sub-menus, in their start states.
void wire_features(ProgramState& p) {
    p.generate.menu = generate::make_generate_menu(p.generate);
    p.surrogate.menu = surrogate::make_surrogate_menu();
    p.time_series.menu = views::make_time_series_menu(p.time_series);
    p.delay_portrait.menu = views::make_delay_portrait_menu(p.delay_portrait);
    p.spectrum.menu = spectrum::make_spectrum_menu(p.spectrum);
    p.delay_estimate.menu = delay::make_delay_estimate_menu(p.delay_estimate);
    p.false_neighbours.menu = neighbours::make_false_neighbours_menu(p.false_neighbours);
    p.other_features.menu = other::make_other_features_menu();
}

// The handler of a main-menu item whose feature keeps a record: `enter` gets it.
template <typename Feature>
MenuHandler with(Feature& feature, shell::Reaction (*enter)(Workbench&, const ChosenItem&, Feature&)) {
    return [&feature, enter](Workbench& w, const ChosenItem& main_item) { return enter(w, main_item, feature); };
}

// The main menu in its start states: one handler per feature, and when each item
// can be chosen (the states a load or a made series gives them).
void wire_main_menu(ProgramState& p) {
    using enum shell::Availability;
    const MenuHandler other_features = shell::entering("Other Features", p.other_features.menu);
    p.shell.main_menu.items = {
        {'F', "Set ~F~ile Info", ItemState::enabled, shell::file_info_menu, always},
        {'G', "~G~enerate Time Series", ItemState::enabled, shell::entering("Generate Time Series", p.generate.menu),
         always},
        {'U', "Generate S~u~rrogate Data Set", ItemState::disabled,
         shell::entering("Generate Surrogate Data Set", p.surrogate.menu), with_series},
        {'T', "View ~T~ime Series", ItemState::disabled, with(p.time_series, views::view_time_series), with_series},
        {'P', "View Delay ~P~ortrait", ItemState::disabled, with(p.delay_portrait, views::view_delay_portrait),
         with_series},
        {'S', "View ~S~pectrum", ItemState::disabled, with(p.spectrum, spectrum::view_spectrum), with_series},
        {'R', "Estimate ~R~econstruct. Delay", ItemState::disabled,
         with(p.delay_estimate, delay::estimate_reconstruction_delay), with_series},
        {'L', "Estimate ~L~yapunov Exponent", ItemState::disabled, exponents::estimate_lyapunov_exponent,
         with_series},
        {'D', "Estimate Correl. ~D~imension", ItemState::disabled, exponents::estimate_correlation_dimension,
         with_series},
        {'N', "False ~N~earest Neighbours", ItemState::disabled,
         with(p.false_neighbours, neighbours::view_false_neighbours), with_series},
        // Filter Time Series shares the Other Features handler; it is never enabled.
        // Other Features is enabled in its table but, like the other items that need
        // a series, disabled at start-up.
        {'I', "F~i~lter Time Series", ItemState::disabled, other_features, never},
        {'O', "~O~ther Features", ItemState::enabled, other_features, with_series},
        {'X', "E~x~it Program", ItemState::enabled, shell::exit_program, always},
    };
}

}  // namespace

std::unique_ptr<ProgramState> make_workbench_state() {
    auto program = std::make_unique<ProgramState>();
    program->shell.file_info_menu = shell::make_file_info_menu();
    wire_features(*program);
    wire_main_menu(*program);
    return program;
}

ProgramWorkbench::ProgramWorkbench(platform::GraphicsSurface& surface, const shell::ScreenSetup& screen,
                                   platform::KeySource& keys, platform::Speaker& speaker, platform::Clock& clock)
    : program_(make_workbench_state()),
      workbench_{surface, screen.layout, screen.palette, keys, speaker, clock, program_->shell} {
    shell::start_workbench_state(workbench_);
    shell::draw_main_screen(workbench_);
}

void ProgramWorkbench::run_main_menu() { shell::run_menu(workbench_, program_->shell.main_menu); }

}  // namespace vortelix
