// The workbench's reading of a data file, without any drawing: finding the file,
// the three passes over it (the columns of the first line, all tokens, one column)
// and the table-shape test. Every failure comes back as the text the user is shown.
//
// The file is a table when its first line holds S >= 1 tokens and is ended by a line
// feed, and the T tokens of the whole file give N = T / S rows with 2 <= N <= 32767
// and T / N = S (and S <= 32767, since counts are 16-bit); tokens after the last
// complete row are ignored. Token k of the stream is the value of row k / S in
// column k mod S.
//
// A token longer than the 25 characters the format allows rejects the file: cut
// short it would give a plainly wrong value, so it is never read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace shell {

inline constexpr const char* incompatible_format_text = "Incompatible file format.";
inline constexpr const char* token_too_long_text = "Value longer than 25 characters in data file.";

// "Unable to open data file '%s'." with the name as typed ("ROOT.EXT").
std::string unable_to_open_text(const std::string& name);

enum class ScanStatus { ok, incompatible, token_too_long };

// First pass: the number of tokens on the first line. Incompatible when the line
// holds no token or the file ends before its line feed.
struct ColumnScan {
    ScanStatus status = ScanStatus::incompatible;
    std::int32_t columns = 0;
};
ColumnScan count_first_line_columns(std::FILE* file);

// Second pass: every token of the file, the first line's included.
struct TokenScan {
    ScanStatus status = ScanStatus::incompatible;
    std::int64_t tokens = 0;
};
TokenScan count_all_tokens(std::FILE* file);

// Third pass: the values of column `column` (0-based, below `columns`) of the first
// `rows` rows. Incompatible when the file holds fewer tokens than rows * columns
// (it changed since it was counted).
ScanStatus read_column(std::FILE* file, std::int32_t columns, std::int16_t rows, std::int32_t column,
                       std::vector<double>& values);

// The shape of a data file that passed the first two passes.
struct DataFileShape {
    std::int16_t series_count = 0;
    std::int16_t points = 0;
};

// The path to open for a name typed as root and extension: the name itself, or the
// one file whose name equals it ignoring case. An empty extension ("ROOT.") also
// finds a file named without the dot. Nothing when no single file matches.
std::optional<std::string> resolve_data_file(const std::string& root, const std::string& extension);

// The first two passes and the shape test over the file at `path`; on failure the
// text to show (`name` is the name as typed, for the message).
std::variant<DataFileShape, std::string> measure_data_file(const std::string& path,
                                                           const std::string& name);

// The third pass: column `series_number` - 1 of a file of this shape, as a new
// series of shape.points values.
std::variant<std::vector<double>, std::string> read_data_column(const std::string& path,
                                                                const std::string& name,
                                                                const DataFileShape& shape,
                                                                std::int16_t series_number);

}  // namespace shell
