// The Lorenz, logistic and Henon actions.
#include <string>

#include "vortelix/generate/chaotic_maps.h"
#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {

namespace {

constexpr int real_length = 10;

double ask(shell::Workbench& workbench, const char* prompt, double proposed) {
    return shell::ask_real(workbench, prompt, shell::real_text(proposed), real_length);
}

}  // namespace

void generate_lorenz(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_sampling_rate);
    LorenzParameters parameters;
    // 0xE5 is the small sigma of the screen's character set.
    parameters.sigma = ask(workbench, "Enter Lorenz parameter '\xE5':", 16);
    parameters.R = ask(workbench, "Enter Lorenz parameter 'R':", 45.92);
    parameters.b = ask(workbench, "Enter Lorenz parameter 'b':", 4);
    LorenzPoint point;
    point.x = ask(workbench, "Enter initial x-coordinate value:", feature.state.x);
    point.y = ask(workbench, "Enter initial y-coordinate value:", feature.state.y);
    point.z = ask(workbench, "Enter initial z-coordinate value:", feature.state.z);

    const std::string title = generating_title("LORENZ.DAT");
    open_generation_box(workbench, title, 0);
    LorenzOrbit orbit = compute_series([&] {
        return lorenz_orbit(point, parameters, 1.0 / settings.sampling_rate, settings.discard_count,
                            settings.points, [&] { workbench.surface.refresh(); });
    });
    const auto tenth = static_cast<std::int16_t>(settings.points / 10);
    GeneratedSeries series{"LORENZ",
                           {std::move(orbit.x), std::move(orbit.y), std::move(orbit.z)},
                           {3, 1, tenth, tenth},
                           settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = point.x;
        feature.state.y = point.y;
        feature.state.z = point.z;
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_logistic(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_discard_count);
    double a = ask(workbench, "Enter logistic parameter:", 4);
    if (!(a >= 0 && a <= 4)) {
        shell::report_out_of_range(workbench, "Logistic parameter set to 4.0.");
        a = 4;
    }
    const double proposed = feature.state.x >= 0 && feature.state.x <= 1 ? feature.state.x : 0.314;
    double x = ask(workbench, "Enter initial value:", proposed);
    if (!(x >= 0 && x <= 1)) {
        shell::report_out_of_range(workbench, "Initial value set to 0.314.");
        x = 0.314;
    }

    const std::string title = generating_title("LOGISTIC.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    std::vector<double> samples =
        compute_series([&] { return logistic_orbit(x, a, settings.discard_count, settings.points); });
    GeneratedSeries series{"LOGISTIC", {std::move(samples)}, {3, 1, 10, 50}, settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = x;
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_henon(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_discard_count);
    HenonParameters parameters;
    parameters.A = ask(workbench, "Enter Henon parameter 'A':", 1.4);
    parameters.B = ask(workbench, "Enter Henon parameter 'B':", 0.3);
    HenonPoint point;
    point.x = ask(workbench, "Enter initial x-coordinate value:", feature.state.x);
    point.y = ask(workbench, "Enter initial y-coordinate value:", feature.state.y);

    const std::string title = generating_title("HENON.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    HenonOrbit orbit = compute_series(
        [&] { return henon_orbit(point, parameters, settings.discard_count, settings.points); });
    GeneratedSeries series{"HENON", {std::move(orbit.x), std::move(orbit.y)}, {3, 1, 10, 50},
                           settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = point.x;
        feature.state.y = point.y;
        feature.state.discard_count = settings.discard_count;
    }
}

}  // namespace generate
