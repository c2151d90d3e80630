// The whole file-info record on one line, so that a test checks every field at once
// and a failure shows them all side by side:
//
//   "LORENZ.DAT (series of LORENZ.DAT) 1 of 3, N 5000 of 5000, m 3, J 1, mp 500, T 500, 100 Hz, 0.01 s"
//
// The rate and the interval are written in their shortest exact form, so comparing
// the text compares the doubles themselves.
#pragma once

#include <charconv>
#include <string>

#include "vortelix/shell/file_info.h"

namespace test_support {

inline std::string exact_text(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

inline std::string file_info_text(const shell::FileInfo& info) {
    return shell::data_file_name(info.root, info.extension) + " (series of " +
           shell::data_file_name(info.previous_root, info.previous_extension) + ") " +
           std::to_string(info.series_number) + " of " + std::to_string(info.series_count) + ", N " +
           std::to_string(info.points) + " of " + std::to_string(info.points_in_file) + ", m " +
           std::to_string(info.embedding_dimension) + ", J " + std::to_string(info.reconstruction_delay) +
           ", mp " + std::to_string(info.mean_period) + ", T " + std::to_string(info.analysis_time) + ", " +
           exact_text(info.sampling_rate) + " Hz, " + exact_text(info.sampling_interval) + " s";
}

}  // namespace test_support
