/*
 * Asks the settings in a fixed order and gathers them in a local SeriesSettings, which starts from
 * the current values so that a setting not asked keeps its own. An answer out of range is reported
 * and replaced by a fixed value rather than asked again, whereas Esc at a prompt gives up the
 * whole result. The file info and the generator state are only read here.
 */
#include "vortelix/generate/series_settings.h"

#include "vortelix/shell/number_prompts.h"
#include "vortelix/shell/workbench_state.h"

namespace generate {

std::optional<SeriesSettings> prompt_series_settings(shell::Workbench& workbench, const GeneratorState& state,
                                                     SettingsAsked asked) {
    const shell::FileInfo& info = workbench.state.file_info;
    SeriesSettings settings{info.points, state.discard_count, info.sampling_rate};

    const std::optional<long> points = shell::ask_whole_number(workbench, "Enter number of data points (2-10000000):",
                                                               shell::whole_number_text(info.points), 8);
    if (!points) return std::nullopt;
    // The range is tested on the long, before the narrowing below: 1 and 10000001 both become
    // 1000.
    if (*points < 2 || *points > max_generated_points) {
        shell::report_out_of_range(workbench, "Number of data points set to 1000.");
        settings.points = 1000;
    } else {
        settings.points = static_cast<std::int32_t>(*points);
    }

    // The test rests on the order of the enumerators: sampling_rate lies above discard_count, so
    // it asks for the count too.
    if (asked >= SettingsAsked::discard_count) {
        // Five characters hold nothing below -9999, so only the upper bound is needed.
        std::optional<long> discard = shell::ask_whole_number(workbench, "Enter number of initial points to discard:",
                                                              shell::whole_number_text(state.discard_count), 5);
        if (!discard) return std::nullopt;
        if (*discard > max_discarded_points) {
            shell::report_out_of_range(workbench, "Number of discarded points set to 16384.");
            discard = max_discarded_points;
        }
        // After the cap the count lies in -9999 to 16384, which a std::int16_t holds.
        settings.discard_count = static_cast<std::int16_t>(*discard);
    }

    if (asked >= SettingsAsked::sampling_rate) {
        const std::optional<double> rate =
            shell::ask_real(workbench, "Enter sampling rate (Hz):", shell::real_text(info.sampling_rate), 10);
        if (!rate) return std::nullopt;
        if (shell::usable_sampling_rate(*rate)) {
            settings.sampling_rate = *rate;
        } else {
            shell::report_out_of_range(workbench, "Sampling rate set to 1 Hz.");
            settings.sampling_rate = 1.0;
        }
    }
    return settings;
}

}  // namespace generate
