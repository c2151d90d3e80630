// The Rossler, Rossler hyper-chaos and Mackey-Glass actions: the common settings
// with the discard count and the sampling rate, the system's parameters (the
// classic chaotic values proposed afresh every run) and its starting state, then
// the file as every generator writes it.
#include <array>
#include <string>
#include <utility>

#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/mackey_glass.h"
#include "vortelix/generate/rossler_flows.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {

namespace {

constexpr int real_length = 10;

double ask(shell::Workbench& workbench, const std::string& prompt, double proposed) {
    return shell::ask_real(workbench, prompt, shell::real_text(proposed), real_length);
}

// "Enter initial x-coordinate value:" and on through the letters given, each
// proposing its coordinate of `proposed`.
template <std::size_t D>
FlowState<D> ask_start(shell::Workbench& workbench, const char (&letters)[D + 1], const FlowState<D>& proposed) {
    FlowState<D> start;
    for (std::size_t i = 0; i < D; ++i)
        start[i] = ask(workbench, std::string("Enter initial ") + letters[i] + "-coordinate value:", proposed[i]);
    return start;
}

// The settings the flows hand over, as the Lorenz generator's: m, J 1, and a mean
// period and analysis time of a tenth of the points.
shell::AnalysisSettings flow_settings(std::int16_t dimension, const SeriesSettings& settings) {
    const auto tenth = static_cast<std::int16_t>(settings.points / 10);
    return {dimension, 1, tenth, tenth};
}

template <std::size_t D>
std::vector<std::vector<double>> columns_of(FlowOrbit<D>& orbit) {
    std::vector<std::vector<double>> columns;
    for (std::vector<double>& column : orbit) columns.push_back(std::move(column));
    return columns;
}

}  // namespace

void generate_rossler(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_sampling_rate);
    RosslerParameters parameters;
    parameters.a = ask(workbench, "Enter Rossler parameter 'a':", parameters.a);
    parameters.b = ask(workbench, "Enter Rossler parameter 'b':", parameters.b);
    parameters.c = ask(workbench, "Enter Rossler parameter 'c':", parameters.c);
    FlowState<3> point = ask_start<3>(workbench, "xyz", {feature.state.x, feature.state.y, feature.state.z});

    const std::string title = generating_title("ROSSLER.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    FlowOrbit<3> orbit = compute_series([&] {
        return rossler_orbit(point, parameters, 1.0 / settings.sampling_rate, settings.discard_count,
                             settings.points, [&] { workbench.surface.refresh(); });
    });
    GeneratedSeries series{"ROSSLER", columns_of(orbit), flow_settings(3, settings), settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = point[0];
        feature.state.y = point[1];
        feature.state.z = point[2];
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_hyper_chaos(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_sampling_rate);
    HyperChaosParameters parameters;
    parameters.a = ask(workbench, "Enter Rossler parameter 'a':", parameters.a);
    parameters.b = ask(workbench, "Enter Rossler parameter 'b':", parameters.b);
    parameters.c = ask(workbench, "Enter Rossler parameter 'c':", parameters.c);
    parameters.d = ask(workbench, "Enter Rossler parameter 'd':", parameters.d);
    FlowState<4> point = ask_start<4>(workbench, "xyzw", feature.state.hyper_chaos);

    const std::string title = generating_title("RHYPER.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    FlowOrbit<4> orbit = compute_series([&] {
        return hyper_chaos_orbit(point, parameters, 1.0 / settings.sampling_rate, settings.discard_count,
                                 settings.points, [&] { workbench.surface.refresh(); });
    });
    GeneratedSeries series{"RHYPER", columns_of(orbit), flow_settings(4, settings), settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.hyper_chaos = point;
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_mackey_glass(shell::Workbench& workbench, GenerateFeature& feature) {
    const SeriesSettings settings = prompt_series_settings(workbench, feature.state, ask_sampling_rate);
    MackeyGlassParameters parameters;
    parameters.beta = ask(workbench, "Enter Mackey-Glass parameter 'beta':", parameters.beta);
    parameters.gamma = ask(workbench, "Enter Mackey-Glass parameter 'gamma':", parameters.gamma);
    parameters.n = ask(workbench, "Enter Mackey-Glass parameter 'n':", parameters.n);
    const double tau = ask(workbench, "Enter Mackey-Glass delay 'tau':", parameters.tau);
    if (tau > 0 && tau <= largest_mackey_glass_delay) {
        parameters.tau = tau;
    } else {
        shell::report_out_of_range(workbench, "Delay set to 17.");
    }
    double x = ask(workbench, "Enter initial value:", feature.state.x);

    const std::string title = generating_title("MACKEY.DAT");
    open_generation_box(workbench, title, status_pause_ms);
    std::vector<double> samples = compute_series([&] {
        return mackey_glass_orbit(x, parameters, 1.0 / settings.sampling_rate, settings.discard_count,
                                  settings.points, [&] { workbench.surface.refresh(); });
    });
    GeneratedSeries series{"MACKEY", {std::move(samples)}, flow_settings(3, settings), settings.sampling_rate};
    if (finish_generation(workbench, title, std::move(series))) {
        feature.state.x = x;
        feature.state.discard_count = settings.discard_count;
    }
}

}  // namespace generate
