/*
 * Turns the text of a table into tokens and numbers, and columns of numbers back into such text.
 * Every character the reader uses passes through next_char, which applies the rules for carriage
 * returns and Ctrl-Z, so read_token sees only white space and token characters. The reader keeps
 * its position between calls, and the end of the text is final once reached. The remaining
 * functions hold no state: they convert a token, judge a table's shape from its counts, and check
 * or format values for writing.
 */
#include "common/data_file.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {

namespace {
constexpr int carriage_return = 13;
constexpr int line_feed = 10;
constexpr int ctrl_z = 26;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The white space of the format: space, tab, LF, VT, FF.
bool is_format_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

int TokenReader::next_char() {
    if (ended_) return end_of_text;
    while (position_ < text_.size()) {
        // Bytes as unsigned values, as getc gives them: 0x80 and above are no
        // white space and no Ctrl-Z.
        const int c = static_cast<unsigned char>(text_[position_++]);
        // Dropped even inside a token: "1", CR, "2" reads as "12".
        if (c == carriage_return) continue;
        if (c == ctrl_z) break;
        return c;
    }
    // Ctrl-Z leaves position_ in the middle of the text, so this flag is what keeps later calls
    // from reading on behind it.
    ended_ = true;
    return end_of_text;
}

Token TokenReader::read_token() {
    line_feed_seen_ = false;
    Token token;
    int c = next_char();
    while (c != end_of_text && is_format_space(c)) {
        if (c == line_feed) line_feed_seen_ = true;
        c = next_char();
    }
    if (c == end_of_text) return token;  // end_of_file

    token.status = TokenStatus::token;
    while (c != end_of_text && !is_format_space(c)) {
        if (static_cast<int>(token.text.size()) < max_token_length) {
            token.text.push_back(static_cast<char>(c));
        } else {
            // The loop goes on without storing, so the next call starts at the next token and not
            // in the rest of this one.
            token.status = TokenStatus::too_long;
        }
        c = next_char();
    }
    // The character that ended the token is already consumed, so a line feed must be noted here;
    // the next call will not meet it.
    if (c == line_feed) token.ends_line = true;
    return token;
}

double token_value(std::string_view token) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && is_digit(token[i])) ++i, ++digits;
    if (i < n && token[i] == '.') {
        ++i;
        while (i < n && is_digit(token[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (token[j] == '+' || token[j] == '-')) ++j;
        std::size_t exponent_digits = 0;
        while (j < n && is_digit(token[j])) ++j, ++exponent_digits;
        // An exponent mark without digits stays outside the prefix: "2e+" gives 2.
        if (exponent_digits > 0) end = j;
    }
    // The prefix is plain decimal, so strtod cannot take a hexadecimal or
    // infinity form from it; LC_NUMERIC is never changed from "C".
    std::string prefix(token.substr(0, end));
    return std::strtod(prefix.c_str(), nullptr);
}

std::optional<std::int32_t> table_shape(std::int64_t columns, std::int64_t tokens) {
    if (columns <= 0 || tokens < 0) return std::nullopt;
    const std::int64_t rows = tokens / columns;
    if (rows < 2 || rows > max_table_rows) return std::nullopt;
    // Tokens left over from an incomplete row pass only if the division still gives S: 3 columns
    // and 10 tokens make 3 rows, 8 tokens give 8 / 2 = 4 and are refused.
    if (tokens / rows != columns) return std::nullopt;
    return static_cast<std::int32_t>(rows);
}

bool value_fits_data_file(double value) { return std::isfinite(value) && std::fabs(value) < 1e17; }

bool values_fit_data_file(std::span<const double> values) {
    for (double value : values)
        if (!value_fits_data_file(value)) return false;
    return true;
}

std::string format_data_rows(std::span<const std::span<const double>> columns) {
    std::string text;
    if (columns.empty()) return text;
    // The first column sets the row count for all of them.
    const std::size_t rows = columns.front().size();
    for ([[maybe_unused]] const auto& column : columns) assert(column.size() == rows && "data-file columns of unequal length");
    // "%lf" of the largest double has 309 digits before the point.
    char value[400];
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int length = std::snprintf(value, sizeof value, "%lf", columns[k][row]);
            text.append(value, static_cast<std::size_t>(length));
            text += k + 1 < columns.size() ? '\t' : '\n';
        }
    }
    return text;
}

std::string to_upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace common
