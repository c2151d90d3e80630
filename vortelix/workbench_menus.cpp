#include "vortelix/workbench_menus.h"

#include <cassert>
#include <string>

#include "vortelix/exponents/dimension_view.h"
#include "vortelix/exponents/exponent_view.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_state.h"

namespace vortelix {

namespace {

using shell::item_disabled;
using shell::item_enabled;
using shell::MenuItem;
using shell::MenuTable;
using shell::Workbench;

shell::MenuTable& main_menu_of(Workbench& workbench) {
    assert(workbench.state != nullptr && "the menus need the workbench state");
    return workbench.state->main_menu;
}

// An action item of a feature not built yet: pressed, the message, released.
shell::MenuHandler not_available(shell::MenuTable& (*table)(), char key) {
    return [table, key](Workbench& workbench) {
        MenuTable& menu = table();
        const int index = shell::find_menu_item(menu, key);
        shell::click_menu_item(workbench, menu, index, shell::item_pressed, shell::click_pause_ms);
        shell::message_box(workbench, not_available_title, not_available_text);
        shell::click_menu_item(workbench, menu, index, item_enabled, shell::click_pause_ms);
    };
}

shell::MenuHandler exit_to_main(shell::MenuTable& (*table)()) {
    return [table](Workbench& workbench) { shell::exit_to_main_menu(workbench, table(), main_menu_of(workbench)); };
}

// Builds a sub-menu table whose items (all but the last, Exit to Main Menu) are
// features not built yet; disabled items without an action keep no handler.
struct ItemText {
    char key;
    const char* label;
    std::int16_t state;
    bool has_action = true;
};

MenuTable placeholder_menu(shell::MenuTable& (*table)(), std::initializer_list<ItemText> items) {
    MenuTable menu;
    for (const ItemText& item : items) {
        shell::MenuHandler handler;
        if (item.has_action) handler = not_available(table, item.key);
        menu.items.push_back(MenuItem{item.key, item.label, item.state, handler});
    }
    menu.items.push_back(MenuItem{'X', "E~x~it to Main Menu", item_enabled, exit_to_main(table)});
    return menu;
}

MenuTable& generate_menu() { return feature_menus().generate; }
MenuTable& surrogate_menu() { return feature_menus().surrogate; }
MenuTable& time_series_menu() { return feature_menus().time_series; }
MenuTable& delay_portrait_menu() { return feature_menus().delay_portrait; }
MenuTable& spectrum_menu() { return feature_menus().spectrum; }
MenuTable& delay_estimate_menu() { return feature_menus().delay_estimate; }
MenuTable& other_menu() { return feature_menus().other_features; }

FeatureMenus build_feature_menus() {
    FeatureMenus menus;
    menus.generate = placeholder_menu(generate_menu, {
        {'L', "~L~orenz", item_enabled},
        {'R', "~R~ossler", item_disabled, false},
        {'H', "Rossler ~H~yper-chaos", item_disabled, false},
        {'M', "~M~ackey-Glass", item_disabled, false},
        {'O', "L~o~gistic", item_enabled},
        {'E', "H~e~non", item_enabled},
        {'T', "n-~T~orus", item_enabled},
        {'G', "~G~aussian Noise", item_enabled},
        {'U', "~U~niform Noise", item_enabled},
    });
    menus.surrogate = placeholder_menu(surrogate_menu, {
        {'S', "~S~equence-Randomized", item_enabled},
        {'P', "~P~hase-Randomized", item_enabled},
        {'W', "Phase-Randomized (~W~indowed)", item_enabled},
        {'G', "~G~aussian-Scaled", item_enabled},
    });
    menus.time_series = placeholder_menu(time_series_menu, {
        {'I', "~I~ncrease Horizontal Range", item_disabled},
        {'D', "~D~ecrease Horizontal Range", item_enabled},
        {'F', "~F~ull View", item_disabled},
    });
    menus.delay_portrait = placeholder_menu(delay_portrait_menu, {
        {'I', "~I~ncrease Delay", item_enabled},
        {'D', "~D~ecrease Delay", item_enabled},
        {'Z', "Set Delay to ~Z~ero", item_enabled},
    });
    menus.spectrum = placeholder_menu(spectrum_menu, {
        {'I', "~I~ncrease Horizontal Range", item_enabled},
        {'D', "~D~ecrease Horizontal Range", item_enabled},
        {'S', "~S~ave Spectra", item_enabled},
        {'M', "~M~agnitude Spectrum", item_disabled},
        {'P', "~P~ower Spectrum", item_disabled},
    });
    menus.delay_estimate = placeholder_menu(delay_estimate_menu, {
        {'I', "~I~ncrease Horizontal Range", item_enabled},
        {'D', "~D~ecrease Horizontal Range", item_enabled},
        {'S', "~S~ave Results", item_enabled},
        {'L', "Move Cursor ~L~eft", item_enabled},
        {'R', "Move Cursor ~R~ight", item_enabled},
    });
    menus.other_features = placeholder_menu(other_menu, {
        {'I', "Form ~I~ncrements", item_enabled},
        {'G', "Superimpose ~G~aussian Noise", item_enabled},
        {'H', "Show ~H~istogram", item_enabled},
    });
    return menus;
}

// The handler of a main-menu item that opens a sub-menu.
shell::MenuHandler enter(char key, const char* heading, MenuTable& (*table)()) {
    return [key, heading, table](Workbench& workbench) {
        shell::enter_sub_menu(workbench, main_menu_of(workbench), key, heading, table());
    };
}

}  // namespace

FeatureMenus& feature_menus() {
    static FeatureMenus menus = build_feature_menus();
    return menus;
}

shell::MenuTable make_main_menu() {
    const shell::MenuHandler other_features = enter('O', "Other Features", other_menu);
    MenuTable menu;
    menu.items = {
        {'F', "Set ~F~ile Info", item_enabled, shell::file_info_menu},
        {'G', "~G~enerate Time Series", item_enabled, enter('G', "Generate Time Series", generate_menu)},
        {'U', "Generate S~u~rrogate Data Set", item_disabled,
         enter('U', "Generate Surrogate Data Set", surrogate_menu)},
        {'T', "View ~T~ime Series", item_disabled, enter('T', "View Time Series", time_series_menu)},
        {'P', "View Delay ~P~ortrait", item_disabled, enter('P', "View Delay Portrait", delay_portrait_menu)},
        {'S', "View ~S~pectrum", item_disabled, enter('S', "View Spectrum", spectrum_menu)},
        {'R', "Estimate ~R~econstruct. Delay", item_disabled,
         enter('R', "Estimate Reconstruction Delay", delay_estimate_menu)},
        {'L', "Estimate ~L~yapunov Exponent", item_disabled, exponents::estimate_lyapunov_exponent},
        {'D', "Estimate Correl. ~D~imension", item_disabled, exponents::estimate_correlation_dimension},
        // Filter Time Series shares the Other Features handler; it is never enabled.
        {'I', "F~i~lter Time Series", item_disabled, other_features},
        {'O', "~O~ther Features", item_enabled, other_features},
        {'X', "E~x~it Program", item_enabled, shell::exit_program},
    };
    return menu;
}

}  // namespace vortelix
