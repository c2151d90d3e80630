// The Rossler, Rossler hyper-chaos and Mackey-Glass actions: the common settings
// with the discard count and the sampling rate, the system's parameters (the
// classic chaotic values proposed afresh every run) and its starting state, then
// the file as every flow writes it (generate_flow).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vortelix/generate/generator_actions.h"
#include "vortelix/generate/generator_run.h"
#include "vortelix/generate/mackey_glass.h"
#include "vortelix/generate/rossler_flows.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/shell/number_prompts.h"

namespace generate {

namespace {

// Needs at least D values, since the loop reads indices 0 .. D - 1. The callers match D to the
// letters they pass to ask_start: "xyz" for 3 and "xyzw" for 4.
template <std::size_t D>
FlowState<D> as_state(const std::vector<double>& values) {
    FlowState<D> state;
    for (std::size_t i = 0; i < D; ++i) state[i] = values[i];
    return state;
}

// Turns the fixed-size orbit into the list of columns the callbacks return, in component order.
// Each column's buffer is moved out, so long series are not copied here and the orbit must not be
// read afterwards.
template <std::size_t D>
std::vector<std::vector<double>> columns_of(FlowOrbit<D>&& orbit) {
    std::vector<std::vector<double>> columns;
    for (std::vector<double>& column : orbit) columns.push_back(std::move(column));
    return columns;
}

}  // namespace

// Each action ends at the first prompt left with Esc: nothing is written and
// nothing changes.
void generate_rossler(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, feature.state, SettingsAsked::sampling_rate);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    RosslerParameters parameters;
    if (!ask_parameters(workbench, {{"Enter Rossler parameter 'a':", &parameters.a},
                                    {"Enter Rossler parameter 'b':", &parameters.b},
                                    {"Enter Rossler parameter 'c':", &parameters.c}}))
        return;
    // The start is proposed from the x, y and z that the Lorenz action also uses, so the two flows
    // pass their end states on to each other.
    const std::optional<std::vector<double>> start =
        ask_start(workbench, "xyz", {feature.state.x, feature.state.y, feature.state.z});
    if (!start) return;
    // Lives outside the callback and is captured by reference, because its components are read
    // again after generate_flow returns.
    FlowState<3> point = as_state<3>(*start);

    // The sampling interval is known only inside the call, so the orbit is computed from the
    // callback; keep_alive is passed straight through to it.
    const bool written = generate_flow(workbench, "ROSSLER", status_pause_ms, 3, settings,
                                       [&](double interval, const KeepAlive& keep_alive) {
                                           return columns_of(rossler_orbit(point, parameters, interval,
                                                                           settings.discard_count, settings.points,
                                                                           keep_alive));
                                       });
    // On failure the shared start and the discard count both stay as they were, so the next run
    // proposes the same values again.
    if (written) {
        feature.state.x = point[0];
        feature.state.y = point[1];
        feature.state.z = point[2];
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_hyper_chaos(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, feature.state, SettingsAsked::sampling_rate);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    HyperChaosParameters parameters;
    if (!ask_parameters(workbench, {{"Enter Rossler parameter 'a':", &parameters.a},
                                    {"Enter Rossler parameter 'b':", &parameters.b},
                                    {"Enter Rossler parameter 'c':", &parameters.c},
                                    {"Enter Rossler parameter 'd':", &parameters.d}}))
        return;
    // The four-variable system has a state of its own, so its runs do not disturb the x, y and z
    // the other generators propose. This is a reference into feature.state, read for the prompt
    // before the assignment at the end can change it.
    const FlowState<4>& proposed = feature.state.hyper_chaos;
    const std::optional<std::vector<double>> start = ask_start(workbench, "xyzw", {proposed.begin(), proposed.end()});
    if (!start) return;
    // A copy, not a second reference: the run works on point, and the remembered state must
    // survive a failed run unchanged.
    FlowState<4> point = as_state<4>(*start);

    const bool written = generate_flow(workbench, "RHYPER", status_pause_ms, 4, settings,
                                       [&](double interval, const KeepAlive& keep_alive) {
                                           return columns_of(hyper_chaos_orbit(point, parameters, interval,
                                                                               settings.discard_count,
                                                                               settings.points, keep_alive));
                                       });
    // All four components are replaced together, so a stored state never mixes two runs.
    if (written) {
        feature.state.hyper_chaos = point;
        feature.state.discard_count = settings.discard_count;
    }
}

void generate_mackey_glass(shell::Workbench& workbench, GenerateFeature& feature) {
    const std::optional<SeriesSettings> asked = prompt_series_settings(workbench, feature.state, SettingsAsked::sampling_rate);
    if (!asked) return;
    const SeriesSettings settings = *asked;
    MackeyGlassParameters parameters;
    if (!ask_parameters(workbench, {{"Enter Mackey-Glass parameter 'beta':", &parameters.beta},
                                    {"Enter Mackey-Glass parameter 'gamma':", &parameters.gamma},
                                    {"Enter Mackey-Glass parameter 'n':", &parameters.n}}))
        return;
    // Asked apart from the other parameters because it has a range to keep and they are taken as
    // typed.
    const std::optional<double> tau = ask_value(workbench, "Enter Mackey-Glass delay 'tau':", parameters.tau);
    if (!tau) return;
    // Zero is refused and the largest delay itself is accepted. A NaN fails both comparisons and
    // so takes the other branch.
    if (*tau > 0 && *tau <= largest_mackey_glass_delay) {
        parameters.tau = *tau;
    } else {
        // Nothing is assigned here: parameters.tau still holds the default it was constructed
        // with, the same value the prompt proposed.
        shell::report_out_of_range(workbench, "Delay set to 17.");
    }
    // One number is enough for the start: the callback hands the orbit this x and no earlier
    // values. Being the shared x, it may come from the end of another system's run.
    const std::optional<double> start = ask_value(workbench, "Enter initial value:", feature.state.x);
    if (!start) return;
    double x = *start;  // the orbit leaves its end state here

    // Captures x and parameters by reference, so the callback sees the delay settled above, and x
    // can be read back once the call returns.
    const bool written = generate_flow(workbench, "MACKEY", status_pause_ms, 3, settings,
                                       [&](double interval, const KeepAlive& keep_alive) {
                                           // A single column, wrapped in an outer vector because
                                           // the flow callbacks return a list of columns.
                                           return std::vector<std::vector<double>>{
                                               mackey_glass_orbit(x, parameters, interval, settings.discard_count,
                                                                  settings.points, keep_alive)};
                                       });
    // Only x is stored; y and z keep the values of the last Lorenz, Henon or Rossler run that set
    // them.
    if (written) {
        feature.state.x = x;
        feature.state.discard_count = settings.discard_count;
    }
}

}  // namespace generate
