// A plain second reading of the data-file token rule, written apart from the
// readers the targets check and sharing no code with them: the text is cut at the
// first Ctrl-Z, carriage returns are dropped, and what is left is split at space,
// tab, line feed, vertical tab and form feed. A value is what strtod reads from the
// start of the token, kept only where strtod read a plain decimal number.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct NaiveTokens {
    std::vector<std::string> tokens;     // whole, however long
    std::size_t first_line_tokens = 0;   // tokens before the first line feed
    bool first_line_ended = false;       // a line feed came before the end
};

inline bool naive_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

inline NaiveTokens naive_tokens(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c == 26) break;
        if (c != '\r') kept += c;
    }
    NaiveTokens result;
    std::string current;
    for (const char c : kept) {
        if (naive_space(c)) {
            if (!current.empty()) result.tokens.push_back(current);
            current.clear();
            if (c == '\n' && !result.first_line_ended) {
                result.first_line_ended = true;
                result.first_line_tokens = result.tokens.size();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) result.tokens.push_back(current);
    return result;
}

inline double naive_value(const std::string& token) {
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    const std::string_view read(token.c_str(), static_cast<std::size_t>(end - token.c_str()));
    // Hexadecimal, infinity and nan forms are no decimal numbers: only their plain
    // start counts, a sign and a zero for "0x...", nothing for the words.
    if (read.find_first_of("xX") != std::string_view::npos) return read.front() == '-' ? -0.0 : 0.0;
    if (read.find_first_of("iInN") != std::string_view::npos) return 0.0;
    return value;
}

}  // namespace fuzz
