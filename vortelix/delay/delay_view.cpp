/*
 * Decides which delay results are stale, recomputes those and ties the view to its menu. Entering
 * runs prepare_view, where the autocorrelation comes first because it sets the number of delays
 * and the flat-series flag that the displacement stage relies on. Results stay in the feature
 * beside the key of the inputs they came from, so a later visit compares keys and skips work that
 * still holds. The menu's handlers then work on these kept results.
 */
#include <algorithm>

#include "common/allocation.h"
#include "common/format.h"
#include "platform/clock.h"
#include "vortelix/delay/delay_drawing.h"
#include "vortelix/delay/delay_feature.h"
#include "vortelix/delay/delay_files.h"
#include "vortelix/delay/small_window.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/out_of_memory.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/save_item.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/shell/step_items.h"

namespace delay {

namespace {

using shell::ChosenItem;
using shell::ItemState;
using shell::Workbench;

constexpr const char* displacement_title = "COMPUTING AVERAGE DISPLACEMENT:";
constexpr int save_pause_ms = 3500;
// The delays shown run from a twentieth of T_max to all of it.
constexpr int range_steps = 20;

// The embedding dimension is left out because neither the autocorrelation, the small window nor
// the mutual information depends on it.
AutocorrelationKey autocorrelation_key(const shell::InputVersions& v) { return {v.series, v.analysis_time}; }

DisplacementKey displacement_key(const shell::InputVersions& v) {
    // Nests the autocorrelation's key, so whatever renews the autocorrelation renews the
    // displacement as well.
    return {autocorrelation_key(v), v.embedding_dimension};
}

shell::RangeSteps range_of(const DelayEstimateFeature& f) { return shell::RangeSteps{f.maximum_range, range_steps}; }

fft::ProgressReport progress_box(Workbench& w) {
    return [&w](double percent) { shell::show_progress(w, percent); };
}

// The autocorrelation, T_max (with T when T_max changed), the analysis time L and
// the autocorrelation's extremes over L; the displacement curve emptied to L zeros.
void compute_autocorrelation(Workbench& w, DelayEstimateFeature& f) {
    shell::FileInfo& info = w.state.file_info;
    std::span<const double> series = shell::points_in_use(w.state);
    const std::int32_t size = autocorrelation_transform_size(static_cast<std::int32_t>(series.size()));
    // For 1000 points the size is 2 * 1024 = 2048, and they fit in its half. Only the limit on the
    // transform size can leave the series longer; the points beyond are then dropped here, while
    // the later stages still take every point in use.
    if (series.size() > static_cast<std::size_t>(size / 2)) {
        shell::message_box(w, "DATA SET SIZE OUT OF RANGE:",
                           common::format_text("Autocorrelation computed with %ld data points.",
                                               static_cast<long>(size / 2)));
        series = series.first(size / 2);
    }

    const std::string first = common::format_text("COMPUTING %ld-POINT FFT (1 of 2):", static_cast<long>(size));
    const std::string second = common::format_text("COMPUTING %ld-POINT FFT (2 of 2):", static_cast<long>(size));
    shell::allocating("OUT OF MEMORY: autocorrelation array\n", [&] {
        // Both old arrays go before the new one is requested, which lowers the peak memory. This
        // also resets the curve's computed count and its criterion.
        f.autocorrelation = {};
        f.displacement = {};
        shell::open_status_box(w, first, shell::one_moment_text);
        f.autocorrelation = autocorrelation_power(series, size, progress_box(w));
        shell::close_status_box(w, first, shell::one_moment_text);
        shell::open_status_box(w, second, shell::one_moment_text);
        autocorrelation_from_power(f.autocorrelation, progress_box(w));
    });

    // In sampling intervals: the range with an interval of 1.
    f.maximum_range = maximum_delay_range(first_minimum_lag(f.autocorrelation), size, 1.0);
    // An unchanged T_max keeps the range the user has narrowed to; a new one shows the full range
    // again.
    if (f.maximum_range != f.previous_maximum_range) f.range = f.maximum_range;
    f.previous_maximum_range = f.maximum_range;
    // T_max goes back to seconds because delay_count multiplies by the rate. For size 2048, a
    // first minimum at lag 300 gives 600, cut to T_max = 512; the clamp holds L to that same
    // quarter despite rounding.
    f.delays = std::clamp(delay_count(info.sampling_rate, f.maximum_range * info.sampling_interval), 0, size / 4);
    // A series without variation has a zero autocorrelation: no delay range to take.
    f.series_constant = !(f.autocorrelation[0] > 0);
    // Changes the value but no version counter here, so storing L does not by itself make the
    // autocorrelation out of date.
    if (!f.series_constant) info.analysis_time = f.delays;
    f.autocorrelation_extremes = extremes_of(f.autocorrelation, f.delays);
    shell::close_status_box(w, second, shell::one_moment_text);

    // computed stays 0 beside these L zeros, so none of them passes for a calculated value.
    if (!common::allocate_filled(f.displacement.values, static_cast<std::size_t>(f.delays), 0.0)) {
        shell::fatal_error("OUT OF MEMORY: average displacement array\n");
    }
    f.unsaved = true;
    if (f.series_constant) {
        shell::message_box(w, "CONSTANT TIME SERIES:", "Analysis time and reconstruction delay unchanged.");
    }
}

// The mutual information over the autocorrelation's L delays, from every point in
// use, with its extremes and its first minimum.
void compute_mutual_information(Workbench& w, DelayEstimateFeature& f) {
    constexpr const char* title = "COMPUTING MUTUAL INFORMATION:";
    shell::open_status_box(w, title, shell::one_moment_text);
    // -1 and 101 lie outside the percentages and bracket the run.
    shell::show_progress(w, -1);
    f.mutual_information = shell::allocating("OUT OF MEMORY: mutual information array\n", [&] {
        return mutual_information(shell::points_in_use(w.state), f.delays, mutual_information_bins, progress_box(w));
    });
    f.mutual_information_extremes = extremes_of(f.mutual_information, f.delays);
    f.mutual_information_minimum = first_minimum(f.mutual_information);
    shell::show_progress(w, 101);
    shell::close_status_box(w, title, shell::one_moment_text);
}

// Runs `work` inside the displacement's status and progress boxes.
template <typename Work>
void with_displacement_progress(Workbench& w, Work work) {
    shell::open_status_box(w, displacement_title, shell::one_moment_text);
    shell::show_progress(w, -1);
    work();
    shell::show_progress(w, 101);
    shell::close_status_box(w, displacement_title, shell::one_moment_text);
}

// The curve to the 40% criterion (which sets J), and on the user's word to the end;
// declined, its tail holds the last value and the next visit asks again.
void compute_average_displacement(Workbench& w, DelayEstimateFeature& f) {
    shell::FileInfo& info = w.state.file_info;
    const std::span<const double> series = shell::points_in_use(w.state);
    const int m = info.embedding_dimension;
    DisplacementCurve& curve = f.displacement;

    if (m < 2 || f.series_constant) {
        // Every displacement is 0: nothing to compute and no delay to take from it.
        curve.values.assign(f.delays, 0.0);
        // Marks the zeros as final, so complete() holds and the next visit does not repeat this
        // branch until an input changes.
        curve.computed = f.delays;
        curve.criterion_delay.reset();
        if (m < 2) shell::message_box(w, "NO AVERAGE DISPLACEMENT:", "It needs an embedding dimension of 2 or more.");
    } else {
        with_displacement_progress(w, [&] { curve = displacement_to_slope_criterion(series, m, f.delays, progress_box(w)); });
        // With fewer than four delays the curve is already computed in full, but it lacks the D(3)
        // that the initial slope needs.
        if (!curve.criterion_delay) {
            shell::message_box(w, "TOO FEW DELAYS:", "Fewer than 4 delays: reconstruction delay unchanged.");
        } else {
            // Set before the question, so J is the same whatever the answer. If the slope first
            // falls to 40% at delay 9, J becomes 9 and the curve is known up to delay 10.
            info.reconstruction_delay = *curve.criterion_delay;
            const int key = shell::message_box(w, "40% SLOPE CRITERION REACHED:",
                                               "Continue average displacement computation (y = Yes)?");
            if (key == 'y' || key == 'Y') {
                with_displacement_progress(w, [&] { complete_displacement(curve, series, m, progress_box(w)); });
            } else {
                // While computed is short of L, the next visit starts again from delay 0; it does
                // not resume here.
                hold_displacement_tail(curve);
            }
        }
    }
    // Taken once the tail is settled, since the plot scales the whole curve by it.
    f.displacement_maximum = displacement_maximum(curve);
    f.unsaved = true;
}

void set_item(DelayEstimateFeature& f, char key, ItemState state) { shell::set_menu_item_state_of(f.menu, key, state); }

void prepare_view(Workbench& w, DelayEstimateFeature& f) {
    shell::draw_view_frame(w, shell::view_geometry(w.layout));
    shell::draw_menu(w, f.menu);
    const shell::InputVersions& versions = w.state.versions;
    if (autocorrelation_out_of_date(f, versions)) {
        compute_autocorrelation(w, f);
        f.small_window = small_window_solution(shell::points_in_use(w.state));
        compute_mutual_information(w, f);
        // Stored after all three results are in place, so the key does not vouch for unfinished
        // ones.
        f.autocorrelation_from = autocorrelation_key(versions);
    }
    if (displacement_out_of_date(f, versions)) {
        compute_average_displacement(w, f);
        f.displacement_from = displacement_key(versions);
    }
    plot_delay_estimates(w, f);

    set_item(f, 'I', f.range == f.maximum_range ? ItemState::disabled : ItemState::enabled);
    // The range moves in steps of 0.05 T_max, so 0.06 separates the lowest step from the next
    // without an equality test. With T_max = 200, T = 10 is below 12 and disables the item; T = 20
    // does not.
    set_item(f, 'D', f.range < 0.06 * f.maximum_range ? ItemState::disabled : ItemState::enabled);
    set_item(f, 'S', shell::save_item_state(f.unsaved));
}

// One sampling interval right (never past the range shown) or left (never below 0).
ItemState move_cursor(Workbench& w, DelayEstimateFeature& f, int direction) {
    shell::FileInfo& info = w.state.file_info;
    const int moved = info.reconstruction_delay + direction;
    // T may be narrower than T_max: with T = 50 and J = 50 a step right leaves J where it is. A
    // step left is allowed from beyond T too, so a cursor outside the range can come back.
    const bool allowed = direction > 0 ? moved <= f.range : moved >= 0;
    if (allowed) info.reconstruction_delay = moved;
    draw_delay_cursor(w, f, false);
    draw_cursor_readout(w, f);
    // Moving one way makes room for the other, so the opposite item is switched on again.
    shell::show_menu_item_state_of(w, f.menu, direction > 0 ? 'L' : 'R', ItemState::enabled);
    const int j = info.reconstruction_delay;
    // Judged with J after the step: going left from 1 gives 0 and disables the item. On the right
    // the bound is T_max, not T.
    const bool at_end = direction > 0 ? j + 1 > f.maximum_range : j < 1;
    return at_end ? ItemState::disabled : ItemState::enabled;
}

shell::SavedResults results_to_save(const Workbench& w, const DelayEstimateFeature& f) {
    return {"SAVING DELAY RESULTS:",
            common::format_text("Creating files '%s.AC', '*.AVD', '*.MI', and '*.SMW'...",
                                w.state.file_info.root.c_str()),
            delay_result_files(f, w.state.file_info), save_pause_ms};
}

}  // namespace

bool autocorrelation_out_of_date(const DelayEstimateFeature& feature, const shell::InputVersions& versions) {
    // An empty key differs from every real one, so the first visit computes.
    return feature.autocorrelation_from != autocorrelation_key(versions);
}

bool displacement_out_of_date(const DelayEstimateFeature& feature, const shell::InputVersions& versions) {
    // The second test catches a curve whose continuation was declined while its inputs stayed the
    // same.
    return feature.displacement_from != displacement_key(versions) || !feature.displacement.complete();
}

shell::MenuTable make_delay_estimate_menu(DelayEstimateFeature& f) {
    shell::MenuTable menu;
    // The handlers refer to f, and prepare_view uses the menu kept in f.menu, so f must stay at
    // one address while the menu is in use. A copied feature would carry handlers that act on the
    // original.
    const auto [increase, decrease] = shell::range_step_items(
        {f.range, [&f](const Workbench&) { return range_of(f); }, [&f](Workbench& w) { plot_delay_estimates(w, f); }});
    const auto [left, right] =
        shell::cursor_step_items([&f](Workbench& w, int direction) { return move_cursor(w, f, direction); });
    menu.items = {
        increase,
        decrease,
        shell::save_item('S', "~S~ave Results", f.unsaved, [&f](const Workbench& w) { return results_to_save(w, f); }),
        left,
        right,
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

shell::Reaction estimate_reconstruction_delay(Workbench& w, const ChosenItem& main_item, DelayEstimateFeature& f) {
    return shell::enter_sub_menu(w, main_item, "Estimate Reconstruction Delay", f.menu, [&] { prepare_view(w, f); });
}

}  // namespace delay
