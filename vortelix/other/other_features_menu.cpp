/*
 * Offers the menu of actions that derive a new series from the current one or show its histogram.
 * Both deriving actions follow one path: settle the parameters, open a status box, compute a new
 * array while the current series stays as it is, and hand that array to write_derived_series. If
 * that reports success, the histogram area is cleared. The handlers keep no state of their own and
 * work on the Workbench they are given.
 */
#include "vortelix/other/other_features_menu.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/format.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "vortelix/other/gaussian_noise.h"
#include "vortelix/other/histogram_view.h"
#include "vortelix/other/increments.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/out_of_memory.h"
#include "vortelix/shell/plot_panels.h"
#include "vortelix/shell/derived_series.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_state.h"

namespace other {

// The number is padded to two digits, so series 3 gives I03; 100 would give I100, as the width is
// a minimum.
std::string increments_extension(int series_number) { return common::format_text("I%02d", series_number); }

namespace {

constexpr int status_pause_ms = 1500;

// A histogram shown belongs to the series it counted: once the series is replaced,
// the chart goes.
void clear_histogram(shell::Workbench& workbench) {
    shell::clear_view(workbench, shell::view_geometry(workbench.layout));
}

// Takes the delay from the file info instead of asking for it, so the only questions are whether
// that delay is possible and whether the user wants to go on.
void form_increments(shell::Workbench& workbench) {
    shell::WorkbenchState& state = workbench.state;
    const shell::FileInfo& info = state.file_info;
    const int delay = info.reconstruction_delay;
    // The check uses the whole series, as the increments do, not the smaller number of points in
    // use.
    const int file_points = static_cast<int>(state.series.size());
    if (!increments_possible(file_points, delay)) {
        // At delay 0 every increment is 0 (the delay portrait can leave it there); a
        // large delay would leave fewer than the two rows a data file needs.
        const char* why = delay < 1 ? "a delay of %d sampling intervals gives only zeros."
                                    : "a delay of %d sampling intervals is too large.";
        shell::message_box(workbench, increments_refused_title, common::format_text(why, delay));
        return;
    }
    // The box says what is about to happen; Esc there goes no further.
    if (shell::message_box(workbench, increments_title, common::format_text("a delay of %d sampling intervals.", delay)) ==
        platform::key_escape)
        return;

    const std::string extension = increments_extension(info.series_number);
    const std::string name = shell::data_file_name(info.root, extension);
    const std::string generating = "GENERATING '" + name + "':";
    shell::open_status_box(workbench, generating, shell::one_moment_text);
    workbench.clock.delay_ms(status_pause_ms);
    // The qualified name is needed: inside this unnamed namespace the plain one finds the menu
    // action, which hides the function that does the arithmetic.
    std::vector<double> increments = shell::allocating("OUT OF MEMORY: data array\n",
                                                       [&] { return other::form_increments(state.series, delay); });
    shell::close_status_box(workbench, generating, shell::one_moment_text);

    const std::string saving = "SAVING '" + name + "':";
    shell::open_status_box(workbench, saving, shell::one_moment_text);
    workbench.clock.delay_ms(status_pause_ms);
    // The points in use, at most the increments formed, are the rows written.
    const int rows = std::min<int>(info.points, static_cast<int>(increments.size()));
    // With 1000 values and delay 10 there are 990 increments: 500 points in use keep 500 rows, and
    // 1000 points in use keep all 990.
    increments.resize(static_cast<std::size_t>(rows));
    // Whole-number division: 990 rows give 99, and fewer than 10 rows give 0.
    const std::int32_t tenth = rows / 10;
    const shell::AnalysisSettings settings{info.embedding_dimension, info.reconstruction_delay, tenth, tenth};
    // The settings were copied from the file info beforehand, and the increments are moved, so the
    // local vector must not be used after this call. When the result is false the chart stays.
    if (shell::write_derived_series(workbench, saving, info.root, extension, std::move(increments), settings))
        clear_histogram(workbench);
}

// Adds noise to the points in use only, unlike the increments, which read the whole series.
void superimpose_gaussian_noise(shell::Workbench& workbench) {
    // Esc at either prompt ends the action before anything changes.
    const std::optional<double> mean = shell::ask_real(workbench, "Enter mean:", shell::real_text(0.0), 10);
    if (!mean) return;
    std::optional<double> variance = shell::ask_real(workbench, "Enter variance:", shell::real_text(1.0), 10);
    if (!variance) return;
    // Written as a negation so that NaN is caught along with 0 and negative entries; an entry of
    // -2 is reported and 1 is used.
    if (!(*variance > 0.0)) {
        shell::report_out_of_range(workbench, "Variance set to 1.");
        variance = fallback_variance;
    }
    shell::WorkbenchState& state = workbench.state;
    const std::string title = shell::generating_file_title(shell::data_file_name(state.file_info.root, noise_extension));
    shell::open_status_box(workbench, title, shell::one_moment_text);
    // The draws come from the random sources held in the workbench state, and they are made before
    // the file is attempted.
    std::vector<double> noisy = shell::allocating("OUT OF MEMORY: data array\n", [&] {
        return other::superimpose_gaussian_noise(shell::points_in_use(state), *mean, *variance, state.random);
    });
    // No analysis settings are passed here, whereas the increments supply their own. The box
    // opened above is not closed in this function; its title goes along with the data.
    if (shell::write_derived_series(workbench, title, state.file_info.root, noise_extension, std::move(noisy),
                                    std::nullopt))
        clear_histogram(workbench);
}

}  // namespace

// The two lambdas choose the Workbench versions of names that also exist as arithmetic functions;
// show_histogram has a single form and is passed directly.
shell::MenuTable make_other_features_menu() {
    shell::MenuTable menu;
    menu.items = {
        {'I', "Form ~I~ncrements", shell::ItemState::enabled, shell::pressing([](shell::Workbench& w) { form_increments(w); })},
        {'G', "Superimpose ~G~aussian Noise", shell::ItemState::enabled, shell::pressing([](shell::Workbench& w) { superimpose_gaussian_noise(w); })},
        {'H', "Show ~H~istogram", shell::ItemState::enabled, shell::pressing(show_histogram)},
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

}  // namespace other
