// The Lorenz, logistic and Henon actions.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vortelix/generate/chaotic_maps.h"
#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {

// Each action ends at the first prompt left with Esc: nothing is written and
// nothing changes.
void generate_lorenz(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, feature.state, SettingsAsked::sampling_rate);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    // Edited parameters live in this local alone, so the next run starts from the defaults again,
    // while the starting point and the discard count carry over through feature.state.
    LorenzParameters parameters;  // proposing sigma 16, R 45.92 and b 4
    // 0xE5 is the small sigma of the screen's character set.
    if (!ask_parameters(workbench, {{"Enter Lorenz parameter '\xE5':", &parameters.sigma},
                                    {"Enter Lorenz parameter 'R':", &parameters.R},
                                    {"Enter Lorenz parameter 'b':", &parameters.b}}))
        return;
    const std::optional<std::vector<double>> start =
        ask_start(workbench, "xyz", {feature.state.x, feature.state.y, feature.state.z});
    if (!start) return;
    // A working copy of the start. The callback below captures it by reference, and feature.state
    // is assigned from it only once generate_flow reports success, so a failed run leaves the
    // proposed start as it was.
    LorenzPoint point{(*start)[0], (*start)[1], (*start)[2]};

    // The only generator without a pause after its status box.
    const bool written = generate_flow(workbench, "LORENZ", 0, 3, settings,
                                       [&](double interval, const KeepAlive& keep_alive) {
                                           // The interval reaches the orbit from generate_flow,
                                           // which is why the computation is handed over as a
                                           // callback instead of being run beforehand.
                                           LorenzOrbit orbit = lorenz_orbit(point, parameters, interval,
                                                                            settings.discard_count,
                                                                            settings.points, keep_alive);
                                           return std::vector<std::vector<double>>{
                                               std::move(orbit.x), std::move(orbit.y), std::move(orbit.z)};
                                       });
    // These slots are shared: Henon and Rossler propose x and y too, and logistic and Mackey-Glass
    // x, so a Lorenz run changes what those actions offer next.
    if (written) {
        feature.state.x = point.x;
        feature.state.y = point.y;
        feature.state.z = point.z;
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_logistic(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, feature.state, SettingsAsked::discard_count);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    const std::optional<double> typed_a = ask_value(workbench, "Enter logistic parameter:", 4);
    if (!typed_a) return;
    double a = *typed_a;
    // The limit is 4 because x (1 - x) peaks at 1/4 for x = 0.5: up to there a x (1 - x) stays
    // within 0 .. 1, and so does the orbit. Written as a negated conjunction, the test also
    // replaces a NaN.
    if (!(a >= 0 && a <= 4)) {
        shell::report_out_of_range(workbench, "Logistic parameter set to 4.0.");
        a = 4;
    }
    // Another system may have left x outside 0 .. 1, say at 12.5 after a Lorenz run; 0.314 is
    // proposed then, so that the prompt does not offer a value the check below rejects.
    const double proposed = feature.state.x >= 0 && feature.state.x <= 1 ? feature.state.x : 0.314;
    const std::optional<double> typed_x = ask_value(workbench, "Enter initial value:", proposed);
    if (!typed_x) return;
    double x = *typed_x;
    // Outside the unit interval the map can run away: with a = 4, x = 1.5 gives -3, then -48, then
    // -9408.
    if (!(x >= 0 && x <= 1)) {
        shell::report_out_of_range(workbench, "Initial value set to 0.314.");
        x = 0.314;
    }

    const std::string title = shell::generating_file_title("LOGISTIC.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    // logistic_orbit takes x by reference, so x holds the end state afterwards. It has to be kept
    // apart from the samples, which are moved into the series next.
    std::vector<double> samples =
        compute_series([&] { return logistic_orbit(x, a, settings.discard_count, settings.points); });
    GeneratedSeries series{"LOGISTIC", {std::move(samples)}, shell::AnalysisSettings{}, settings.sampling_rate};
    // Storing the end state lets the next run carry on from where this orbit stopped.
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = x;
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_henon(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, feature.state, SettingsAsked::discard_count);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    HenonParameters parameters;  // proposing A 1.4 and B 0.3
    if (!ask_parameters(workbench, {{"Enter Henon parameter 'A':", &parameters.A},
                                    {"Enter Henon parameter 'B':", &parameters.B}}))
        return;
    // The map has two variables, so z in feature.state is neither proposed nor changed here and
    // keeps what a Lorenz or Rossler run left in it.
    const std::optional<std::vector<double>> start = ask_start(workbench, "xy", {feature.state.x, feature.state.y});
    if (!start) return;
    HenonPoint point{(*start)[0], (*start)[1]};

    const std::string title = shell::generating_file_title("HENON.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    // henon_orbit advances point itself, so the end state outlives the move of both columns into
    // the series below.
    HenonOrbit orbit = compute_series(
        [&] { return henon_orbit(point, parameters, settings.discard_count, settings.points); });
    GeneratedSeries series{"HENON", {std::move(orbit.x), std::move(orbit.y)}, shell::AnalysisSettings{},
                           settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = point.x;
        feature.state.y = point.y;
        feature.state.discard_count = settings.discard_count;
    }
}

}  // namespace generate
