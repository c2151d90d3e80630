// The n-torus and the two white-noise actions.
#include <optional>
#include <string>
#include <vector>

#include "common/format.h"
#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/noise.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/generate/torus.h"
#include "vortelix/randomness/random_sources.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {

namespace {

// The longest entry, in characters, that the real-number prompts of these actions accept.
constexpr int real_length = 10;
constexpr int max_components = 10;

// Each prompt below gives nothing after Esc, which ends the action.
std::optional<int> ask_component_count(shell::Workbench& workbench) {
    // Two characters still let through values such as 99 or -5, so both bounds are tested: 99
    // becomes 10 and -5 becomes 1.
    std::optional<long> n = shell::ask_whole_number(workbench, "Enter number of sinusoidal components (1-10):", "1", 2);
    if (!n) return std::nullopt;
    if (*n > max_components) {
        shell::report_out_of_range(workbench, "Number of sinusoidal components set to 10.");
        n = max_components;
    }
    if (*n < 1) {
        shell::report_out_of_range(workbench, "Number of sinusoidal components set to 1.");
        n = 1;
    }
    return static_cast<int>(*n);
}

// Asks one component, numbered from 1 in the prompts. Only the frequency has a range; amplitude
// and phase are taken as entered. An Esc at the second or third prompt also drops the answers
// before it, since the component is returned only when complete.
std::optional<TorusComponent> ask_component(shell::Workbench& workbench, int k, double rate) {
    TorusComponent c;
    const std::optional<double> frequency = shell::ask_real(
        workbench, common::format_text("Enter frequency (Hz) of component #%d:", k), shell::real_text(rate / 4),
        real_length);
    if (!frequency) return std::nullopt;
    c.frequency_hz = *frequency;
    // Beyond half the sampling rate a sinusoid cannot be told from a slower one. At 100 Hz, 25 is
    // proposed and 60 becomes 50; a negative entry also becomes 50, not 0. The negated form
    // refuses a NaN as well.
    if (!(c.frequency_hz >= 0 && c.frequency_hz <= rate / 2)) {
        shell::report_out_of_range(workbench, "Frequency set to one-half the sampling rate.");
        c.frequency_hz = rate / 2;
    }
    const std::optional<double> amplitude =
        shell::ask_real(workbench, common::format_text("Enter amplitude of component #%d:", k), "1.0", real_length);
    if (!amplitude) return std::nullopt;
    const std::optional<double> phase =
        shell::ask_real(workbench, common::format_text("Enter phase (deg) of component #%d:", k), "0.0", real_length);
    if (!phase) return std::nullopt;
    c.amplitude = *amplitude;
    c.phase_degrees = *phase;
    return c;
}

// The frame the two noise generators share: one column of `points` values.
template <typename Draw>
void generate_noise(shell::Workbench& workbench, const char* root, const SeriesSettings& settings, Draw draw) {
    // The title is built once because the box opened here and the finishing step both take it.
    const std::string title = shell::generating_file_title(std::string(root) + ".DAT");
    open_generation_box(workbench, title, status_pause_ms);
    // The draw runs here, before this function returns, so the callers' lambdas may capture their
    // local answers by reference.
    std::vector<double> samples = compute_series(draw);
    // The noise actions ask for no discard count, so they have none to commit and the outcome is
    // not looked at. The samples are moved, not copied: a series may hold ten million values.
    finish_generation(workbench, title,
                      {root, {std::move(samples)}, shell::AnalysisSettings{}, settings.sampling_rate, values_too_large_text});
}

}  // namespace

// Each action ends as soon as a prompt is left with Esc: nothing is written and
// nothing changes.
void generate_torus(shell::Workbench& workbench, GenerateFeature& feature) {
    // The discard count is the time origin here, and every run proposes 0.
    GeneratorState proposed = feature.state;
    // Only the copy is zeroed: leaving a prompt with Esc keeps the count held in feature.state.
    proposed.discard_count = 0;
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, proposed, SettingsAsked::sampling_rate);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    const std::optional<int> n = ask_component_count(workbench);
    if (!n) return;
    std::vector<TorusComponent> components;
    // The rate just entered, not the one in the file info, bounds the frequencies, so the common
    // settings have to be asked before the components. Esc at component 3 also drops the first
    // two.
    for (int k = 1; k <= *n; ++k) {
        const std::optional<TorusComponent> component = ask_component(workbench, k, settings.sampling_rate);
        if (!component) return;
        components.push_back(*component);
    }

    // Two digits are enough because n is at most 10: three components give TORUS03, ten give
    // TORUS10.
    const std::string root = common::format_text("TORUS%02d", *n);
    const std::string title = shell::generating_file_title(root + ".DAT");
    open_generation_box(workbench, title, status_pause_ms);
    // The discard count shifts the time and drops no samples: with -100 the series starts at t =
    // -100 and still has the full number of points.
    std::vector<double> samples = compute_series([&] {
        return torus_series(components, settings.sampling_rate, settings.discard_count, settings.points);
    });
    GeneratedSeries series{root, {std::move(samples)}, {static_cast<std::int16_t>(*n), 1, 10, 50},
                           settings.sampling_rate, values_too_large_text};
    // The count is committed only when finishing succeeds, so a failed run leaves the state as it
    // was. The next torus run proposes 0 all the same.
    if (finish_generation(workbench, title, std::move(series)))
        feature.state.discard_count = settings.discard_count;
}

// Only the number of points is asked of the common settings, so the sampling rate passed on with
// the series is the file info's current one. The noise is drawn from workbench.state.random, the
// source the uniform noise uses too.
void generate_gaussian_noise(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> settings = prompt_series_settings(workbench, feature.state, SettingsAsked::points);
    if (!settings) return;
    const std::optional<double> mean = shell::ask_real(workbench, "Enter mean:", "0", real_length);
    if (!mean) return;
    std::optional<double> variance = shell::ask_real(workbench, "Enter variance:", "1", real_length);
    if (!variance) return;
    // Zero is refused along with negative values, so a constant series cannot be asked for this
    // way. What is passed on is the variance itself, not its square root.
    if (!(*variance > 0)) {
        shell::report_out_of_range(workbench, "Variance set to 1.");
        variance = 1;
    }
    generate_noise(workbench, "GNOISE", *settings, [&] {
        return gaussian_noise(workbench.state.random, *mean, *variance, settings->points);
    });
}

// Follows the same path as the Gaussian noise, with a pair of bounds in place of mean and
// variance.
void generate_uniform_noise(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> settings = prompt_series_settings(workbench, feature.state, SettingsAsked::points);
    if (!settings) return;
    const std::optional<double> minimum = shell::ask_real(workbench, "Enter minimum value:", "-1", real_length);
    if (!minimum) return;
    std::optional<double> maximum = shell::ask_real(workbench, "Enter maximum value:", "1", real_length);
    if (!maximum) return;
    // The proposed maximum stays 1 whatever minimum was entered, so a minimum of 5 followed by
    // Enter arrives here and gives the range 5 to 6. Equal bounds are replaced too.
    if (!(*maximum > *minimum)) {
        shell::report_out_of_range(workbench, "Maximum value set to 1 + minimum value.");
        maximum = *minimum + 1;
    }
    generate_noise(workbench, "UNOISE", *settings, [&] {
        return uniform_noise(workbench.state.random, *minimum, *maximum, settings->points);
    });
}

}  // namespace generate
