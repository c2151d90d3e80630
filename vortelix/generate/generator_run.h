// The common frame of a generator run once its series is computed: with the status
// box still open, a series that a data file cannot hold (an orbit that grew without
// bound, values beyond what "%lf" writes as a readable token) is refused with a
// message; otherwise the rows are written to root.DAT and the file is handed over
// as the current data file. The status box is closed in every case.
//
// Nothing is changed before the file is written: on any failure the previous data
// file, its series and the file info stay current, and the caller keeps its state.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vortelix/generate/keep_alive.h"
#include "vortelix/generate/series_settings.h"
#include "vortelix/shell/derived_series.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/out_of_memory.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/shell/workbench_screen.h"

namespace shell {
struct Workbench;
}

namespace generate {

using shell::one_moment_text;
inline constexpr const char* generation_stopped_title = "GENERATION STOPPED:";
inline constexpr const char* orbit_diverged_text = "The orbit diverged; no file was written.";
using shell::values_too_large_text;

struct GeneratedSeries {
    std::string root;                          // the file is root.DAT
    std::vector<std::vector<double>> columns;  // the file's columns; the first becomes the TimeSeries
    shell::AnalysisSettings settings;
    double sampling_rate = 1.0;                // the rate the file was made at
    const char* refusal_text = orbit_diverged_text;  // shown when a value does not fit
};


// Opens the status box `title` / "One moment please." and then pauses, as every
// generator but the Lorenz one does before it works.
inline constexpr int status_pause_ms = 1000;
void open_generation_box(shell::Workbench& workbench, std::string_view title, int pause_ms);

// Refuses, or writes and hands over, as above; `title` is the open status box's.
// Returns true when the written file became the current data file.
bool finish_generation(shell::Workbench& workbench, std::string_view title, GeneratedSeries series);

// A generator's real-valued prompt: at most 10 characters, proposing `proposed`
// ("%lg"); the text read as a real number, or nothing after Esc. Every generator
// ends at the first prompt left with Esc, before anything is written or changed.
std::optional<double> ask_value(shell::Workbench& workbench, std::string_view prompt, double proposed);

// A system's parameters asked in turn, each proposing the value it holds (the
// classic chaotic one) and taking the answer; false as soon as one is left with Esc.
struct ParameterPrompt {
    const char* prompt;
    double* value;
};
bool ask_parameters(shell::Workbench& workbench, std::initializer_list<ParameterPrompt> prompts);

// "Enter initial x-coordinate value:" and on through `letters` (one per
// coordinate), each proposing its coordinate of `proposed`; nothing as soon as one
// is left with Esc.
std::optional<std::vector<double>> ask_start(shell::Workbench& workbench, std::string_view letters,
                                             const std::vector<double>& proposed);

// The frame of a flow sampled at the rate asked: the status box "GENERATING FILE
// 'root.DAT':" (with `pause_ms` after it), the columns computed by
// orbit(sampling interval, keep-alive), and the file handed over with m =
// `dimension`, J 1 and a mean period and analysis time of a tenth of the points.
// Returns true when the written file became the current data file.
using FlowColumns = std::function<std::vector<std::vector<double>>(double interval, const KeepAlive& keep_alive)>;
bool generate_flow(shell::Workbench& workbench, const std::string& root, int pause_ms, std::int16_t dimension,
                   const SeriesSettings& settings, const FlowColumns& orbit);

// Runs `compute` (which allocates the new series); exhausted memory stops the
// workbench with "OUT OF MEMORY: data array".
template <typename Compute>
auto compute_series(Compute compute) {
    return shell::allocating("OUT OF MEMORY: data array\n", compute);
}

}  // namespace generate
