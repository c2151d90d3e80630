// Series in and out of the offscreen workbench in the tests of the features that
// write data files.
//
// A series put into an offscreen workbench as loading root.extension would leave
// it: the file info of a new one-column file (series 1 of 1, every point in use,
// m 3, J 1, mean period and analysis time N / 10) at the given sampling rate, the
// file-dependent items enabled, and the main screen drawn anew.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/offscreen_workbench.h"
#include "vortelix/shell/file_state.h"

namespace test_support {

inline void load_series(OffscreenWorkbench& t, const std::string& root, const std::string& extension,
                        std::vector<double> values, double sampling_rate = 1.0) {
    shell::FileInfo& info = t.state.file_info;
    const auto n = static_cast<std::int32_t>(values.size());
    t.state.series = std::move(values);
    shell::reset_file_state(t.state, shell::FileState::loaded);
    info.root = info.previous_root = root;
    info.extension = info.previous_extension = extension;
    info.series_count = 1;
    info.series_number = 1;
    info.points_in_file = n;
    info.points = n;
    info.embedding_dimension = 3;
    info.reconstruction_delay = 1;
    info.mean_period = n / 10;
    info.analysis_time = n / 10;
    info.sampling_rate = sampling_rate;
    info.sampling_interval = 1.0 / sampling_rate;
    shell::draw_main_screen(t.workbench);
}

// The values of a one-column data file's text, one per row.
inline std::vector<double> rows_of(const std::string& text) {
    std::vector<double> values;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        values.push_back(std::stod(text.substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return values;
}

}  // namespace test_support
