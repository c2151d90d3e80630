// The delay-estimate view, "Estimate ~R~econstruct. Delay": against the delay, the
// autocorrelation (normalised to its own extremes) and the average displacement,
// each with a circle at the small-window solution, and the average mutual
// information (normalised to its own extremes) with a circle at its first minimum;
// a cursor on the file info's reconstruction delay J that the user moves one
// sampling interval at a time. The delays shown widen and narrow by twentieths of
// the largest range T_max; the results can be saved to root.AC, root.AVD, root.MI
// and root.SMW.
//
// Entering computes what is out of date, judged by the keys of the inputs the
// results were computed from: the autocorrelation (which sets T_max and the
// analysis time L), the small-window solution and the mutual information over the
// same L delays, for a new series or points in use or a new analysis time set by
// the user; then the average displacement up to the 40% slope criterion (which
// sets J), continued to the end if the user wants, when the autocorrelation was
// recomputed, the user set a new embedding dimension, or the last curve stopped
// short. The results stay between visits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vortelix/delay/autocorrelation.h"
#include "vortelix/delay/average_displacement.h"
#include "vortelix/delay/mutual_information.h"
#include "vortelix/shell/input_versions.h"
#include "vortelix/shell/menu.h"

namespace delay {

// What the autocorrelation (and with it the small window and the mutual
// information) was computed from.
struct AutocorrelationKey {
    std::uint32_t series_version = 0;
    std::uint32_t analysis_time_version = 0;
    bool operator==(const AutocorrelationKey&) const = default;
};

// What the average displacement was computed from.
struct DisplacementKey {
    AutocorrelationKey autocorrelation;
    std::uint32_t embedding_dimension_version = 0;
    bool operator==(const DisplacementKey&) const = default;
};

// What the view keeps for the whole run. The ranges are counted in sampling
// intervals, so that a new sampling rate leaves them spanning the same delays.
struct DelayEstimateFeature {
    shell::MenuTable menu;
    std::optional<AutocorrelationKey> autocorrelation_from;  // none until computed
    std::optional<DisplacementKey> displacement_from;        // none until computed
    bool unsaved = true;                   // not saved since computed; enables Save Results
    double maximum_range = 0.0;            // T_max, sampling intervals
    double range = 0.0;                    // T, right end of the delays shown, sampling intervals
    std::vector<double> autocorrelation;   // a_k, k = 0 .. S - 1
    DisplacementCurve displacement;        // D(tau), tau = 0 .. L - 1
    std::int32_t delays = 0;               // L of the last autocorrelation
    double previous_maximum_range = 0.0;   // T_max of the last computation, sampling intervals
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

// Whether entering the view computes the autocorrelation (with the small window and
// the mutual information) anew, and whether it computes the average displacement
// anew (also when the last curve stopped short), for the inputs as they are now.
bool autocorrelation_out_of_date(const DelayEstimateFeature& feature, const shell::InputVersions& versions);
bool displacement_out_of_date(const DelayEstimateFeature& feature, const shell::InputVersions& versions);

// The view's sub-menu in its start states, its handlers acting on `feature`.
shell::MenuTable make_delay_estimate_menu(DelayEstimateFeature& feature);

// The handler of the main-menu item "Estimate ~R~econstruct. Delay".
shell::Reaction estimate_reconstruction_delay(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                              DelayEstimateFeature& feature);

}  // namespace delay
