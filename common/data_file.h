// Time-series data files: the one format both programs share.
//
// A data file is a plain text table: one row per sampling instant, one column per
// series, values separated by white space. Carriage returns are dropped wherever
// they stand and Ctrl-Z (26) ends the file. Beyond the first line (which gives the
// number of columns) line ends carry no meaning: the tokens form one stream.
//
// This module owns the token rule and the table-shape test, over the text of a file
// already in memory (platform::read_file reads it). Counting columns and reading one
// column belong to the loaders of each program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace common {

// The longest token the format allows; longer ones are reported, never overrun.
inline constexpr int max_token_length = 25;

enum class TokenStatus { token, end_of_file, too_long };

struct Token {
    TokenStatus status = TokenStatus::end_of_file;
    std::string text;          // the token (cut at max_token_length when too_long)
    bool ends_line = false;    // a line feed directly followed the token
};

// Reads tokens from the text of a file, applying the carriage-return and Ctrl-Z
// rules. The text is not copied: it must outlive the reader.
class TokenReader {
public:
    explicit TokenReader(std::string_view text) : text_(text) {}
    explicit TokenReader(std::string&&) = delete;  // a temporary would not outlive the reader

    // Skips white space, then collects characters up to the next white space or the
    // end of the file. A token of more than max_token_length characters is consumed
    // whole and reported as too_long.
    Token read_token();

    // True once a line feed has been skipped or has ended a token since the last call
    // of read_token began: lets a loader find the end of the first line.
    bool line_feed_seen() const { return line_feed_seen_; }

private:
    static constexpr int end_of_text = -1;
    int next_char();  // the next character after the CR and Ctrl-Z rules, or end_of_text
    std::string_view text_;
    std::size_t position_ = 0;
    bool ended_ = false;
    bool line_feed_seen_ = false;
};

// The decimal value of a token: the longest prefix of the form
//   [+-] digits [. digits] [(e|E) [+-] digits]   (digits on at least one side of
// the point), converted in the "C" locale; 0.0 when the token does not begin with
// such a number ("inf", "nan" and hexadecimal forms included).
double token_value(std::string_view token);

// The largest number of rows a table may have: 2^31 - 1, the largest 32-bit count.
inline constexpr std::int64_t max_table_rows = 2147483647;

// The number of rows of a table with S columns and T tokens in all, or nothing when
// the shape is not a table: N = T / S must lie in 2 .. max_table_rows and T / N
// must equal S. The arithmetic is 64-bit, so no count of tokens can wrap.
std::optional<std::int32_t> table_shape(std::int64_t columns, std::int64_t tokens);

// True when "%lf" writes the value as a token the format can read back: finite and
// below 1e17 in magnitude, so that its text (at most 17 digits, the point, six
// decimals and a sign) stays within max_token_length characters.
bool value_fits_data_file(double value);
bool values_fit_data_file(std::span<const double> values);

// The text of a data file with these columns (all of one length): one row per
// index, each value written with "%lf", columns separated by a tab, every row ended
// by "\n". Values of any size are written in full.
std::string format_data_rows(std::span<const std::span<const double>> columns);
inline std::string format_data_rows(std::initializer_list<std::span<const double>> columns) {
    return format_data_rows(std::span<const std::span<const double>>(columns.begin(), columns.size()));
}

// Upper-cases ASCII letters in place of the program's file names.
std::string to_upper_ascii(std::string_view text);

}  // namespace common
