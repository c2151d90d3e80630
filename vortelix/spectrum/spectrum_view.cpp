/*
 * Runs the spectrum view. On entry prepare_view draws the frame and menu, recomputes the spectrum
 * if its key has changed, plots it and sets the menu items to match. The menu handlers then change
 * the band or the mode and replot from the spectrum kept in SpectrumFeature, without another
 * transform. They capture that feature by reference, so it must outlive the menu table and stay at
 * the same address.
 */
#include "common/format.h"
#include "platform/clock.h"
#include "vortelix/fft/transform_size.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info.h"
#include "vortelix/shell/out_of_memory.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/save_item.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/shell/step_items.h"
#include "vortelix/spectrum/spectrum_drawing.h"
#include "vortelix/spectrum/spectrum_feature.h"

namespace spectrum {

namespace {

using shell::ChosenItem;
using shell::ItemState;
using shell::RangeSteps;
using shell::Workbench;

constexpr int save_pause_ms = 2500;
// The band runs from a tenth of the Nyquist frequency to all of it.
constexpr int range_steps = 10;

// At a sampling rate of 100 Hz the widest band is 50 Hz and the narrowest 5 Hz.
RangeSteps band_of(const Workbench& w) { return RangeSteps{w.state.file_info.sampling_rate / 2, range_steps}; }

// Transforms the points in use; the transform shows its own progress box inside
// the status box.
void compute(Workbench& w, SpectrumFeature& f, const SpectrumKey& key) {
    const std::int32_t size = key.size;
    const std::string title = common::format_text("COMPUTING %ld-POINT FFT:", static_cast<long>(size));
    shell::open_status_box(w, title, shell::one_moment_text);
    // A series longer than the largest transform is transformed over its first
    // `size` points, as the autocorrelation is.
    std::span<const double> series = shell::points_in_use(w.state);
    // Without this cut compute_spectrum would return an empty spectrum, since it refuses a series
    // longer than the transform.
    if (series.size() > static_cast<std::size_t>(size)) {
        shell::message_box(w, "DATA SET SIZE OUT OF RANGE:",
                           common::format_text("Spectrum computed with %ld data points.", static_cast<long>(size)));
        series = series.first(static_cast<std::size_t>(size));
    }
    // Lets go of the previous spectrum first, so that the old and new arrays are not held
    // together.
    f.spectrum = Spectrum{};
    f.spectrum = shell::allocating("OUT OF MEMORY: fft data array\n", [&] {
        return compute_spectrum(series, size, [&w](double percent) { shell::show_progress(w, percent); });
    });
    shell::close_status_box(w, title, shell::one_moment_text);
    // The stored key lets the next visit with the same inputs skip the transform.
    f.computed_from = key;
    f.unsaved = true;
}

// Says why the mean period could not be set; it keeps its value.
void report_missing_mean_period(Workbench& w, const FrequencyMeasures& m) {
    if (m.mean_period) return;
    shell::message_box(w, "NO MEAN PERIOD:",
                       m.mean_frequency ? "Mean frequency is 0 Hz: mean period unchanged."
                                        : "Spectrum is zero: mean period unchanged.");
}

void set_item(SpectrumFeature& f, char key, ItemState state) { shell::set_menu_item_state_of(f.menu, key, state); }

// Depends on the range, the mode and the unsaved flag, so it runs after whatever changes them on
// entry.
void set_item_states(Workbench& w, SpectrumFeature& f) {
    const RangeSteps band = band_of(w);
    set_item(f, 'I', band.at_widest(f.range) ? ItemState::disabled : ItemState::enabled);
    set_item(f, 'D', band.at_narrowest(f.range) ? ItemState::disabled : ItemState::enabled);
    const bool power = f.mode == SpectrumMode::power;
    set_item(f, 'P', power ? ItemState::pressed : ItemState::enabled);
    set_item(f, 'M', power ? ItemState::enabled : ItemState::pressed);
    set_item(f, 'S', shell::save_item_state(f.unsaved));
}

void prepare_view(Workbench& w, SpectrumFeature& f) {
    shell::draw_view_frame(w, shell::view_geometry(w.layout));
    shell::draw_menu(w, f.menu);

    const double nyquist = w.state.file_info.sampling_rate / 2;
    // A changed rate resets the band to half the new Nyquist frequency, e.g. 50 Hz at a rate of
    // 200 Hz, as the old band might reach beyond it. With the rate unchanged, the band chosen
    // earlier is kept. The initial previous_nyquist of 0 makes the first visit set the range.
    if (nyquist != f.previous_nyquist) f.range = 0.5 * nyquist;
    f.previous_nyquist = nyquist;
    // Must precede plot_spectrum, which draws whatever spectrum is held, and set_item_states,
    // which reads the unsaved flag set by compute.
    if (spectrum_out_of_date(f, w.state)) compute(w, f, spectrum_key(w.state));

    report_missing_mean_period(w, plot_spectrum(w, f));
    set_item_states(w, f);
}

// The mode's item is pressed (with a click) and the other released (silently).
shell::MenuHandler show_mode(SpectrumFeature& f, SpectrumMode mode, char other_mode_key) {
    return [&f, mode, other_mode_key](Workbench& w, const ChosenItem& chosen) {
        shell::click_menu_item(w, chosen.table, chosen.index, ItemState::pressed, 0);
        shell::click_menu_item(w, chosen.table, shell::find_menu_item(chosen.table, other_mode_key), ItemState::enabled,
                               -1);
        // Set before plotting, because plot_spectrum picks the block, its maximum and its measures
        // by the mode. Switching can therefore also change the file info's mean period.
        f.mode = mode;
        report_missing_mean_period(w, plot_spectrum(w, f));
        return shell::Reaction::stay;
    };
}

// Both files come from the halves of the spectrum held, whichever mode is shown: a 1024-point
// transform gives 512 lines in each.
shell::SavedResults spectra_to_save(const Workbench& w, const SpectrumFeature& f) {
    const std::string& root = w.state.file_info.root;
    return {"SAVING SPECTRA:",
            common::format_text("Creating files '%s.MAG' and '%s.PWR'...", root.c_str(), root.c_str()),
            {
                {shell::data_file_name(root, "MAG"), shell::value_lines(f.spectrum.magnitudes())},
                {shell::data_file_name(root, "PWR"), shell::value_lines(f.spectrum.powers())},
            },
            save_pause_ms};
}

}  // namespace

SpectrumKey spectrum_key(const shell::WorkbenchState& state) {
    // The size alone can't tell inputs apart, as 900 and 1000 points both give 1024; the series
    // version does.
    return {state.versions.series, fft::power_of_two_not_below(state.file_info.points)};
}

bool spectrum_out_of_date(const SpectrumFeature& feature, const shell::WorkbenchState& state) {
    // An empty optional differs from every key, so the first visit computes.
    return feature.computed_from != spectrum_key(state);
}

shell::MenuTable make_spectrum_menu(SpectrumFeature& f) {
    shell::MenuTable menu;
    // The measures returned are dropped here: they don't depend on the band, so a missing mean
    // period isn't reported again at each step.
    const auto [increase, decrease] =
        shell::range_step_items({f.range, band_of, [&f](Workbench& w) { plot_spectrum(w, f); }});
    // Both mode items start disabled and get their real states from set_item_states when the view
    // is entered.
    menu.items = {
        increase,
        decrease,
        shell::save_item('S', "~S~ave Spectra", f.unsaved, [&f](const Workbench& w) { return spectra_to_save(w, f); }),
        {'M', "~M~agnitude Spectrum", ItemState::disabled, show_mode(f, SpectrumMode::magnitude, 'P')},
        {'P', "~P~ower Spectrum", ItemState::disabled, show_mode(f, SpectrumMode::power, 'M')},
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

shell::Reaction view_spectrum(Workbench& w, const ChosenItem& main_item, SpectrumFeature& f) {
    return shell::enter_sub_menu(w, main_item, "View Spectrum", f.menu, [&] { prepare_view(w, f); });
}

}  // namespace spectrum
