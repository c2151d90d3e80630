// FileInfo: the workbench's one record of what is being analysed (the data file,
// the selected series, the points in use and the analysis parameters), and the pure
// operations on its name and its sampling rate.
//
// The series count and number and the embedding dimension are 16-bit signed; the
// counts that grow with the length of the series (the points, and the
// reconstruction delay, the mean period and the analysis time, which can reach a
// fraction of it) are 32-bit, so that a file of up to 2^31 - 1 rows can be held. The rate is in Hz and the
// interval, always 1 / rate, in seconds. Drawing the record and the
// menu states that follow it belong to file_info_panel and file_state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// The name shown, and held as the previous name, while no file is loaded.
inline constexpr std::string_view no_file_root = "<NONE>";
inline constexpr std::string_view no_file_extension = "...";

inline constexpr std::size_t max_root_length = 8;
inline constexpr std::size_t max_extension_length = 3;

struct FileInfo {
    std::string root;                // at most 8 characters, upper case
    std::string extension;           // at most 3 characters, may be empty
    std::string previous_root;       // name of the file whose series is loaded
    std::string previous_extension;
    std::int16_t series_count = 0;
    std::int16_t series_number = 0;  // 1 .. series_count once a file is loaded
    std::int32_t points_in_file = 0; // length of the loaded TimeSeries
    std::int32_t points = 0;         // N in use, 2 .. points_in_file
    std::int16_t embedding_dimension = 0;
    std::int32_t reconstruction_delay = 0;
    std::int32_t mean_period = 0;
    std::int32_t analysis_time = 0;
    double sampling_rate = 1.0;      // Hz, above 0
    double sampling_interval = 1.0;  // seconds, 1 / sampling_rate
};

// The no-file values: name "<NONE>" and "...", every count and parameter 0, rate and
// interval 1. Points in file and the previous name are left as they are.
void clear_file_info(FileInfo& info);

// "%s.%s" of root and extension: the name shown and the path opened.
std::string data_file_name(std::string_view root, std::string_view extension);

struct SplitName {
    std::string root;
    std::string extension;
};

// Splits a typed name. A folder part (up to the last '/') is kept exactly as typed
// in front of the root; the rules apply to the file's own name after it, upper-cased:
// its root is the text up to the first dot or the end, at most 8 characters; when a
// dot follows those characters, the extension is what comes after it, at most 3
// characters; otherwise the extension is empty (so characters beyond the eighth are
// dropped when no dot follows the eighth). "sub/subf.dat" gives "sub/SUBF" and "DAT".
SplitName split_file_name(std::string_view typed);

// The longest name the name box takes, a folder included.
inline constexpr int max_typed_name_length = 64;

// Whether a rate can be used: above 0 and finite, with a finite interval 1 / rate.
// An infinite rate, or one so small that its interval is infinite, would turn every
// time axis into zeros or infinities.
bool usable_sampling_rate(double rate);

}  // namespace shell
