#include "vortelix/workbench_menus.h"

#include "vortelix/exponents/dimension_view.h"
#include "vortelix/exponents/exponent_view.h"
#include "vortelix/shell/file_info_menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/sub_menu.h"

namespace vortelix {

namespace {

using shell::item_disabled;
using shell::item_enabled;
using shell::MenuHandler;
using shell::MenuTable;
using shell::Workbench;

// The handler of a main-menu item that opens a sub-menu without a view to prepare.
MenuHandler enter(char main_key, const char* heading, MenuTable& sub_menu) {
    return [main_key, heading, &sub_menu](Workbench& workbench) {
        shell::enter_sub_menu(workbench, main_key, heading, sub_menu);
    };
}

// The features' sub-menus, in their start states.
void wire_features(ProgramState& p) {
    p.generate.menu = generate::make_generate_menu(p.generate);
    p.surrogate.menu = surrogate::make_surrogate_menu(p.surrogate);
    p.time_series.menu = views::make_time_series_menu(p.time_series);
    p.delay_portrait.menu = views::make_delay_portrait_menu(p.delay_portrait);
    p.spectrum.menu = spectrum::make_spectrum_menu(p.spectrum);
    p.delay_estimate.menu = delay::make_delay_estimate_menu(p.delay_estimate);
    p.other_features.menu = other::make_other_features_menu(p.other_features);
}

// The main menu in its start states: one handler per feature.
void wire_main_menu(ProgramState& p) {
    const MenuHandler other_features = enter('O', "Other Features", p.other_features.menu);
    p.shell.main_menu.items = {
        {'F', "Set ~F~ile Info", item_enabled, shell::file_info_menu},
        {'G', "~G~enerate Time Series", item_enabled, enter('G', "Generate Time Series", p.generate.menu)},
        {'U', "Generate S~u~rrogate Data Set", item_disabled,
         enter('U', "Generate Surrogate Data Set", p.surrogate.menu)},
        {'T', "View ~T~ime Series", item_disabled,
         [&p](Workbench& workbench) { views::view_time_series(workbench, p.time_series); }},
        {'P', "View Delay ~P~ortrait", item_disabled,
         [&p](Workbench& workbench) { views::view_delay_portrait(workbench, p.delay_portrait); }},
        {'S', "View ~S~pectrum", item_disabled, [&p](Workbench& w) { spectrum::view_spectrum(w, p.spectrum); }},
        {'R', "Estimate ~R~econstruct. Delay", item_disabled,
         [&p](Workbench& w) { delay::estimate_reconstruction_delay(w, p.delay_estimate); }},
        {'L', "Estimate ~L~yapunov Exponent", item_disabled, exponents::estimate_lyapunov_exponent},
        {'D', "Estimate Correl. ~D~imension", item_disabled, exponents::estimate_correlation_dimension},
        // Filter Time Series shares the Other Features handler; it is never enabled.
        {'I', "F~i~lter Time Series", item_disabled, other_features},
        {'O', "~O~ther Features", item_enabled, other_features},
        {'X', "E~x~it Program", item_enabled, shell::exit_program},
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

}  // namespace vortelix
