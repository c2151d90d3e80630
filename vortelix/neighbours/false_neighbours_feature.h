// The false-nearest-neighbours view, "False ~N~earest Neighbours": the fraction of
// false neighbours against the embedding dimension m = 1 .. M (false_neighbours.h)
// beside the share of points each fraction rests on, with a cursor on m that sets
// the file info's embedding dimension, and Save writing root.FNN.
//
// Entering asks for M and the distance ratio R (Enter keeps them, Esc keeps both and
// asks no more), then computes
// unless the result already stands for the series and the parameters it reads
// (the series version, which moves with the points in use, the delay J, the mean
// period, M and R): the view keeps its result by that key between visits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vortelix/neighbours/false_neighbours.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/workbench_state.h"

namespace neighbours {

// What a result was computed from: the series version (which moves with the
// points in use) and the parameters themselves, since the delay portrait and the
// delay view's cursor set J without Set File Info. Equal keys give the same counts.
struct FalseNeighboursKey {
    std::uint32_t series = 0;
    FalseNeighbourSettings settings;

    bool operator==(const FalseNeighboursKey& other) const {
        return series == other.series && settings.delay == other.settings.delay &&
               settings.mean_period == other.settings.mean_period &&
               settings.largest_dimension == other.settings.largest_dimension &&
               settings.ratio == other.settings.ratio;
    }
};

// The prompts' bounds and start values.
inline constexpr int default_largest_dimension = 10;
inline constexpr int most_dimensions = 20;
inline constexpr double default_ratio = 10.0;

struct FalseNeighboursFeature {
    shell::MenuTable menu;
    int largest_dimension = default_largest_dimension;  // M, as last entered
    double ratio = default_ratio;                       // R, as last entered
    std::vector<FalseNeighbourCount> counts;            // m = 1 .. M of the last computation
    std::optional<FalseNeighboursKey> computed_for;     // none before the first
    bool unsaved = true;                                // counts not saved since computed
    int cursor = 1;                                     // the m the cursor stands on
};

// The key of what a visit would compute now, with the last M and R entered.
FalseNeighboursKey false_neighbours_key(const FalseNeighboursFeature& feature, const shell::WorkbenchState& state);

// Whether the next visit computes anew (with the same M and R entered).
bool false_neighbours_out_of_date(const FalseNeighboursFeature& feature, const shell::WorkbenchState& state);

// The view's sub-menu in its start states, its handlers acting on `feature`.
shell::MenuTable make_false_neighbours_menu(FalseNeighboursFeature& feature);

// The handler of the main-menu item "False ~N~earest Neighbours".
shell::Reaction view_false_neighbours(shell::Workbench& workbench, const shell::ChosenItem& main_item,
                                      FalseNeighboursFeature& feature);

}  // namespace neighbours
