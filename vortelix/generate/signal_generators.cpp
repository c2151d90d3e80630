// The n-torus and the two white-noise actions.
#include <string>
#include <vector>

#include "common/format.h"
#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/noise.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/generate/torus.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/random_sources.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {

namespace {

constexpr int real_length = 10;
constexpr int max_components = 10;

int ask_component_count(shell::Workbench& workbench) {
    long n = shell::ask_whole_number(workbench, "Enter number of sinusoidal components (1-10):", "1", 2);
    if (n > max_components) {
        shell::report_out_of_range(workbench, "Number of sinusoidal components set to 10.");
        n = max_components;
    }
    if (n < 1) {
        shell::report_out_of_range(workbench, "Number of sinusoidal components set to 1.");
        n = 1;
    }
    return static_cast<int>(n);
}

TorusComponent ask_component(shell::Workbench& workbench, int k, double rate) {
    TorusComponent c;
    c.frequency_hz = shell::ask_real(workbench, common::format_text("Enter frequency (Hz) of component #%d:", k),
                                     shell::real_text(rate / 4), real_length);
    if (!(c.frequency_hz >= 0 && c.frequency_hz <= rate / 2)) {
        shell::report_out_of_range(workbench, "Frequency set to one-half the sampling rate.");
        c.frequency_hz = rate / 2;
    }
    c.amplitude = shell::ask_real(workbench, common::format_text("Enter amplitude of component #%d:", k), "1.0", real_length);
    c.phase_degrees =
        shell::ask_real(workbench, common::format_text("Enter phase (deg) of component #%d:", k), "0.0", real_length);
    return c;
}

// The frame the two noise generators share: one column of `points` values.
template <typename Draw>
void generate_noise(shell::Workbench& workbench, const char* root, const SeriesSettings& settings, Draw draw) {
    const std::string title = generating_title(std::string(root) + ".DAT");
    open_generation_box(workbench, title, status_pause_ms);
    std::vector<double> samples = compute_series(draw);
    finish_generation(workbench, title,
                      {root, {std::move(samples)}, {3, 1, 10, 50}, settings.sampling_rate, values_too_large_text});
}

}  // namespace

void generate_torus(shell::Workbench& workbench, GenerateFeature& feature) {
    // The discard count is the time origin here, and every run proposes 0.
    GeneratorState asked = feature.state;
    asked.discard_count = 0;
    const SeriesSettings settings = prompt_series_settings(workbench, asked, ask_sampling_rate);
    const int n = ask_component_count(workbench);
    std::vector<TorusComponent> components;
    for (int k = 1; k <= n; ++k) components.push_back(ask_component(workbench, k, settings.sampling_rate));

    const std::string root = common::format_text("TORUS%02d", n);
    const std::string title = generating_title(root + ".DAT");
    open_generation_box(workbench, title, status_pause_ms);
    std::vector<double> samples = compute_series([&] {
        return torus_series(components, settings.sampling_rate, settings.discard_count, settings.points);
    });
    GeneratedSeries series{root, {std::move(samples)}, {static_cast<std::int16_t>(n), 1, 10, 50},
                           settings.sampling_rate, values_too_large_text};
    if (finish_generation(workbench, title, std::move(series)))
        feature.state.discard_count = settings.discard_count;
}

void generate_gaussian_noise(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_points_only);
    const double mean = shell::ask_real(workbench, "Enter mean:", "0", real_length);
    double variance = shell::ask_real(workbench, "Enter variance:", "1", real_length);
    if (!(variance > 0)) {
        shell::report_out_of_range(workbench, "Variance set to 1.");
        variance = 1;
    }
    generate_noise(workbench, "GNOISE", settings, [&] {
        return gaussian_noise(workbench.state.random, mean, variance, settings.points);
    });
}

void generate_uniform_noise(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_points_only);
    const double minimum = shell::ask_real(workbench, "Enter minimum value:", "-1", real_length);
    double maximum = shell::ask_real(workbench, "Enter maximum value:", "1", real_length);
    if (!(maximum > minimum)) {
        shell::report_out_of_range(workbench, "Maximum value set to 1 + minimum value.");
        maximum = minimum + 1;
    }
    generate_noise(workbench, "UNOISE", settings, [&] {
        return uniform_noise(workbench.state.random, minimum, maximum, settings.points);
    });
}

}  // namespace generate
