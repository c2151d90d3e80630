// The delay-estimate view, "Estimate ~R~econstruct. Delay": against the delay, the
// autocorrelation (normalised to its own extremes) and the average displacement,
// each with a circle at the small-window solution, and the average mutual
// information (normalised to its own extremes) with a circle at its first minimum;
// a cursor on the file info's reconstruction delay J that the user moves one
// sampling interval at a time. The delays shown widen and narrow by twentieths of
// the largest range T_max; the results can be saved to root.AC, root.AVD, root.MI
// and root.SMW.
//
// Entering computes what the shell's flags ask for: the autocorrelation (which sets
// T_max and the analysis time L), the small-window solution and the mutual
// information over the same L delays, then the average displacement up to the 40%
// slope criterion (which sets J), continued to the end if the user wants. The
// results stay between visits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vortelix/delay/autocorrelation.h"
#include "vortelix/delay/average_displacement.h"
#include "vortelix/delay/mutual_information.h"
#include "vortelix/shell/menu.h"

namespace delay {

// What the view keeps for the whole run. The flags, T_max and the range T shown
// are the shell's (results.delay), since a new sampling rate rescales T and T_max.
struct DelayEstimateFeature {
    shell::MenuTable menu;
    std::vector<double> autocorrelation;   // a_k, k = 0 .. S - 1
    DisplacementCurve displacement;        // D(tau), tau = 0 .. L - 1
    std::int32_t delays = 0;               // L of the last autocorrelation
    double previous_maximum_range = 0.0;   // T_max of the last computation, seconds
    Extremes autocorrelation_extremes;     // of a_0 .. a_(L-1)
    double displacement_maximum = -9.0e9;  // of D(0) .. D(L-1)
    std::vector<double> mutual_information;          // I(tau) in nats, tau = 0 .. L - 1
    Extremes mutual_information_extremes;            // of I(0) .. I(L-1)
    std::optional<std::int32_t> mutual_information_minimum;  // its first minimum
    std::optional<double> small_window;    // sw, sampling intervals; none for a flat series
    bool series_constant = false;          // the points in use all have one value
    // Screen column of the cursor line drawn last, and whether the pixels under it
    // were saved (so that it can be erased).
    int cursor_column = 0;
    bool cursor_saved = false;
};

// The view's sub-menu in its start states, its handlers acting on `feature`.
shell::MenuTable make_delay_estimate_menu(DelayEstimateFeature& feature);

// The handler of the main-menu item "Estimate ~R~econstruct. Delay".
shell::Reaction estimate_reconstruction_delay(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                              DelayEstimateFeature& feature);

}  // namespace delay
