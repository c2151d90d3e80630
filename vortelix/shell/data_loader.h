// The workbench's reading of a data file, without any drawing: finding and reading
// the file, the three passes over its text (the columns of the first line, all
// tokens, one column) and the table-shape test. Every failure comes back as the
// text the user is shown.
//
// The file is a table when its first line holds S >= 1 tokens and is ended by a line
// feed, and the T tokens of the whole file give N = T / S rows with 2 <= N <= 2^31 - 1
// and T / N = S (and S <= 32767, since the series count is 16-bit; T is counted in
// 64 bits); tokens after the last
// complete row are ignored. Token k of the stream is the value of row k / S in
// column k mod S.
//
// A token longer than the 25 characters the format allows rejects the file: cut
// short it would give a plainly wrong value, so it is never read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace shell {

inline constexpr const char* incompatible_format_text = "Incompatible file format.";
inline constexpr const char* token_too_long_text = "Value longer than 25 characters in data file.";

// "Value out of range in row %d of data file.": a value of the column read that is
// not a finite double (row counted from 1).
std::string value_out_of_range_text(std::int32_t row);

// "Unable to open data file '%s'." with the name as typed ("ROOT.EXT").
std::string unable_to_open_text(const std::string& name);

// The text of the data file typed as root and extension: the file of that name, or
// the one file whose name equals it ignoring case. An empty extension ("ROOT.") also
// finds a file named without the dot. Fails with unable_to_open_text when no single
// file matches or it cannot be read.
common::Result<std::string> read_data_file(const std::string& root, const std::string& extension);

// First pass: the number of tokens on the first line. Incompatible when the line
// holds no token or the text ends before its line feed.
common::Result<std::int32_t> count_first_line_columns(std::string_view text);

// Second pass: every token of the text, the first line's included.
common::Result<std::int64_t> count_all_tokens(std::string_view text);

// Receives the share of the rows read so far, in percent, about once per percent.
using ReadProgress = std::function<void(double percent)>;

// Third pass: the values of column `column` (0-based, below `columns`) of the first
// `rows` rows. Incompatible when the text holds fewer than rows * columns tokens;
// refused with value_out_of_range_text when a value of the column is not finite.
// Throws std::bad_alloc when the series does not fit in memory.
common::Result<std::vector<double>> read_column(std::string_view text, std::int32_t columns, std::int32_t rows,
                                                std::int32_t column, const ReadProgress& progress = {});

// The shape of a data file that passed the first two passes.
struct DataFileShape {
    std::int16_t series_count = 0;
    std::int32_t points = 0;
};

// The first two passes and the shape test over a data file's text; a failure is
// the text to show.
common::Result<DataFileShape> measure_data_file(std::string_view text);

// Whether a series of `rows` values fits in `available_bytes` of memory (as the
// platform reports it; 0, memory unknown, is no reason to refuse): a series that
// would exhaust the memory is refused before it is allocated.
bool series_fits_in_memory(std::int32_t rows, std::uint64_t available_bytes);

// The third pass: column `series_number` - 1 of a text of this shape, as a new
// series of shape.points values.
common::Result<std::vector<double>> read_data_column(std::string_view text, const DataFileShape& shape,
                                                     std::int16_t series_number, const ReadProgress& progress = {});

}  // namespace shell
