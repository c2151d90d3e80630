// The exponent and dimension views: one implementation, told apart by an
// AnalysisViewKind. Entering a view searches and reads DRIVANO's result files of
// the current data file, plots them, and runs the view's sub-menu of six items
// (Change Trace, Change Cursor, Change Graph Type, Move Cursor Left and Right,
// Exit to Main Menu) until the user leaves it; the arrays are released then.
#pragma once

#include "vortelix/exponents/analysis_view_state.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/workbench_context.h"

namespace exponents {

// The handler of the main-menu item of the kind ("Estimate ~L~yapunov Exponent" or
// "Estimate Correl. ~D~imension"). Uses workbench.state: its file info names the
// data file, gives the sampling rate, and (exponent view) takes the analysis time;
// its plot1 and plot2 buffers keep the pictures under the two cursor lines.
shell::Reaction enter_analysis_view(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                    const AnalysisViewKind& kind);

// The sub-menu of a view, all six items enabled; its handlers act on `session`.
struct AnalysisSession;
shell::MenuTable make_analysis_menu(AnalysisSession& session);

}  // namespace exponents
