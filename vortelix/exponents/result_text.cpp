#include "vortelix/exponents/result_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "vortelix/exponents/analysis_set.h"

namespace exponents {

namespace {

constexpr char ctrl_z = 26;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of `s`:
//   [+-] digits [. digits] [(e|E) [+-] digits]  with digits on one side of the point
// at least; 0 when `s` does not begin with one. An exponent without digits is not
// part of the number.
std::size_t decimal_number_length(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t exponent_digits = 0;
        while (j < s.size() && is_digit(s[j])) ++j, ++exponent_digits;
        if (exponent_digits > 0) i = j;
    }
    return i;
}

}  // namespace

NumberScanner::NumberScanner(std::string_view text) : text_(text.substr(0, text.find(ctrl_z))) {}

bool NumberScanner::next(double& value) {
    if (ended_) return false;
    while (position_ < text_.size() && is_space(text_[position_])) ++position_;
    const std::string_view rest = text_.substr(position_);
    const std::size_t length = decimal_number_length(rest);
    if (length == 0) {
        ended_ = true;
        return false;
    }
    // The number is plain decimal, so strtod can take no hexadecimal or infinity
    // form from it; the numeric locale is never changed from "C".
    const std::string number(rest.substr(0, length));
    const double parsed = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(parsed) || std::fabs(parsed) >= missing_value) {
        ended_ = true;
        return false;
    }
    position_ += length;
    value = parsed;
    return true;
}

common::Result<void> check_result_columns(std::string_view text, ResultColumns columns) {
    const std::size_t wanted = columns == ResultColumns::one_value ? 1 : 2;
    const char* not_columns =
        columns == ResultColumns::one_value ? "not one value on every line." : "not two values on every line.";
    text = text.substr(0, text.find(ctrl_z));
    bool first_line = true;
    double previous_radius = 0.0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        NumberScanner scanner(line);
        std::vector<double> values;
        double v = 0.0;
        while (values.size() <= wanted && scanner.next(v)) values.push_back(v);
        const bool blank = line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
        if (blank) continue;
        // Damage ends the reading of a file, and with it the checking.
        if (values.empty()) break;
        if (values.size() != wanted) return common::Failure{not_columns};
        if (columns == ResultColumns::log_radius_and_sum) {
            if (!first_line && !(values[0] > previous_radius))
                return common::Failure{"its ln r does not rise from line to line."};
            previous_radius = values[0];
        }
        first_line = false;
    }
    return {};
}

std::vector<double> parse_divergence_values(std::string_view text, std::size_t limit) {
    std::vector<double> values;
    NumberScanner scanner(text);
    double v = 0.0;
    while (values.size() < limit && scanner.next(v)) values.push_back(v);
    return values;
}

std::vector<CorrelationPair> parse_correlation_pairs(std::string_view text, std::size_t limit) {
    std::vector<CorrelationPair> pairs;
    NumberScanner scanner(text);
    CorrelationPair pair;
    while (pairs.size() < limit && scanner.next(pair.log_radius) && scanner.next(pair.log_sum)) {
        pairs.push_back(pair);
    }
    return pairs;
}

}  // namespace exponents
