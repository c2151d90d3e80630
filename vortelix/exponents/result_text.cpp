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
