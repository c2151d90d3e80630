/*
 * Carries a generator from its prompts to its data file. The prompts share one real-number
 * question and stop at the first one left with Esc. For a flow, the status box is opened first,
 * the columns are computed while the window is kept refreshed, and the result goes to the shell's
 * series writer under the same title.
 */
#include "vortelix/generate/generator_run.h"

#include <utility>

#include "platform/clock.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {


// A pause of zero or less skips the delay.
void open_generation_box(shell::Workbench& workbench, std::string_view title, int pause_ms) {
    shell::open_status_box(workbench, title, one_moment_text);
    if (pause_ms > 0) workbench.clock.delay_ms(pause_ms);
}

std::optional<double> ask_value(shell::Workbench& workbench, std::string_view prompt, double proposed) {
    return shell::ask_real(workbench, prompt, shell::real_text(proposed), 10);
}

// Answers are stored as they arrive: Esc at the third prompt returns false with the first two
// values already overwritten.
bool ask_parameters(shell::Workbench& workbench, std::initializer_list<ParameterPrompt> prompts) {
    for (const ParameterPrompt& p : prompts) {
        const std::optional<double> answer = ask_value(workbench, p.prompt, *p.value);
        if (!answer) return false;
        *p.value = *answer;
    }
    return true;
}

// `proposed` needs at least as many elements as `letters`, since it is indexed unchecked. Answers
// collect in a separate vector, so Esc leaves the proposals untouched.
std::optional<std::vector<double>> ask_start(shell::Workbench& workbench, std::string_view letters,
                                             const std::vector<double>& proposed) {
    std::vector<double> start(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::optional<double> coordinate =
            ask_value(workbench, std::string("Enter initial ") + letters[i] + "-coordinate value:", proposed[i]);
        if (!coordinate) return std::nullopt;
        start[i] = *coordinate;
    }
    return start;
}

bool generate_flow(shell::Workbench& workbench, const std::string& root, int pause_ms, std::int16_t dimension,
                   const SeriesSettings& settings, const FlowColumns& orbit) {
    const std::string title = shell::generating_file_title(root + ".DAT");
    open_generation_box(workbench, title, pause_ms);
    // The step is the reciprocal of the rate, so a rate of 20 gives 0.05; the rate must not be
    // zero.
    std::vector<std::vector<double>> columns = compute_series(
        [&] { return orbit(1.0 / settings.sampling_rate, [&] { workbench.surface.refresh(); }); });
    // The tenth is truncated: 1005 points give 100, and fewer than 10 give 0.
    const std::int32_t tenth = settings.points / 10;
    return finish_generation(workbench, title,
                             {root, std::move(columns), {dimension, 1, tenth, tenth}, settings.sampling_rate});
}

bool finish_generation(shell::Workbench& workbench, std::string_view title, GeneratedSeries series) {
    return shell::write_series_file(workbench, title,
                                    {series.root, "DAT", std::move(series.columns), series.settings,
                                     series.sampling_rate, generation_stopped_title, series.refusal_text});
}

}  // namespace generate
