/*
 * Formats the kept results as the contents of four files and returns them with their names,
 * leaving the writing to the caller. Three are tables sized from the stored arrays; the fourth is
 * a short text built by small_window_text.
 */
#include "vortelix/delay/delay_files.h"

#include <algorithm>

#include "common/data_file.h"
#include "common/format.h"
#include "vortelix/shell/plot_panels.h"

namespace delay {

namespace {

using shell::truncated_to_int;

std::string small_window_text(const std::optional<double>& sw, double rate, int dimension) {
    std::string text;
    if (sw) {
        // With sw = 12.4 intervals at a rate of 100, this prints 0.248 s and trunc(24.8 + 0.5) =
        // 25 intervals.
        text = common::format_text("Critical Window Width =  %.4lg s (%d sampling intervals)\n\n", 2 * *sw / rate,
                       truncated_to_int(2 * *sw + 0.5));
    } else {
        text = "Critical Window Width =  undefined\n\n";
    }
    text += common::format_text("At 1/2 critical window width and embedding dimension %d:\n", dimension);
    if (sw && dimension >= 2) {
        // The same window with m = 5 gives 0.124 / 4 = 0.031 s and trunc(3.1 + 0.5) = 3 intervals.
        // The test on m keeps the divisor at 1 or more.
        text += common::format_text("   Reconstruction Delay = %.4lg s (%d sampling intervals)\n", (*sw / rate) / (dimension - 1),
                        truncated_to_int(*sw / (dimension - 1) + 0.5));
    } else {
        text += "   Reconstruction Delay = undefined\n";
    }
    return text;
}

}  // namespace

std::vector<shell::ResultFile> delay_result_files(const DelayEstimateFeature& f, const shell::FileInfo& info) {
    // The autocorrelation array holds the whole transform, so the delay count cuts it to L rows.
    const std::size_t delays = std::min<std::size_t>(f.delays, f.autocorrelation.size());
    std::vector<double> normalised(delays, 0.0);
    if (delays > 0 && f.autocorrelation[0] != 0) {
        for (std::size_t k = 0; k < delays; ++k) normalised[k] = f.autocorrelation[k] / f.autocorrelation[0];
    }
    std::vector<double> seconds(f.mutual_information.size());
    for (std::size_t k = 0; k < seconds.size(); ++k) seconds[k] = static_cast<double>(k) * info.sampling_interval;
    return {
        {shell::data_file_name(info.root, "AC"), shell::value_lines(normalised)},
        {shell::data_file_name(info.root, "AVD"), shell::value_lines(f.displacement.values)},
        {shell::data_file_name(info.root, "MI"), common::format_data_rows({seconds, f.mutual_information})},
        {shell::data_file_name(info.root, "SMW"),
         small_window_text(f.small_window, info.sampling_rate, info.embedding_dimension)},
    };
}

}  // namespace delay
