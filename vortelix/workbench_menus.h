// The workbench's menus: the main menu, which names a handler for every feature,
// and the sub-menus of the features, as static tables of the program.
//
// This is where features are wired in; the shell offers the menu engine and the
// Set File Info menu and knows no feature. Items of features that are not built
// yet show a message box saying so; "F~i~lter Time Series" and the generators
// "~R~ossler", "Rossler ~H~yper-chaos" and "~M~ackey-Glass" stay disabled for the
// whole run and have no action.
#pragma once

#include "vortelix/shell/menu.h"

namespace vortelix {

// The sub-menus entered from the main menu that still hold features not built yet.
// Set File Info is the shell's own; the exponent and dimension views make theirs
// when they are entered (exponents::make_analysis_menu).
struct FeatureMenus {
    shell::MenuTable generate;
    shell::MenuTable surrogate;
    shell::MenuTable time_series;
    shell::MenuTable delay_portrait;
    shell::MenuTable spectrum;
    shell::MenuTable delay_estimate;
    shell::MenuTable other_features;
};

// The program's sub-menu tables, built once, in their start states.
FeatureMenus& feature_menus();

// The main menu in its start states; its handlers enter the sub-menus above.
shell::MenuTable make_main_menu();

// The texts of the message box of a feature that is not built yet.
inline constexpr const char* not_available_title = "NOT AVAILABLE YET";
inline constexpr const char* not_available_text = "This feature is not available yet.";

}  // namespace vortelix
