// Reading the numbers of DRIVANO's result files from their text.
//
// A divergence file is read like repeated "%lf\n" and a correlation file like
// repeated "%lf\t%lf\n": white space (any amount, line ends included) separates the
// numbers, and the reading ends at the first number that cannot be read. That is
// the end of the file, or damage: a word that is not a decimal number, a number
// that does not fit a double, or a magnitude of 9e9 or more (which would be taken
// for the missing-value marker). Everything before the damage is kept. A carriage
// return is white space and Ctrl-Z (26) ends the text, as in a DOS text file.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace exponents {

// One pass over the numbers of a text.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text);  // the text ends at a Ctrl-Z

    // The next number; false (and nothing consumed for good) at the end or damage.
    bool next(double& value);

private:
    std::string_view text_;
    std::size_t position_ = 0;
    bool ended_ = false;
};

// The values of a divergence file, at most `limit` of them.
std::vector<double> parse_divergence_values(std::string_view text, std::size_t limit);

// Whether a text has the columns of its kind, up to the end or the damage that ends
// its reading: one value on every line of a divergence file; two on every line of a
// correlation file, the first (ln r) rising from line to line. Blank lines are
// allowed. The failure says what is wrong, for "'NAME' skipped: <reason>".
enum class ResultColumns { one_value, log_radius_and_sum };
common::Result<void> check_result_columns(std::string_view text, ResultColumns columns);

struct CorrelationPair {
    double log_radius = 0.0;  // first field: ln r at the lower edge of the bin
    double log_sum = 0.0;     // second field: ln C(r), or 0 outside the valued range
};

// The pairs of a correlation file, at most `limit` of them. A pair whose second
// number cannot be read ends the reading and is not taken.
std::vector<CorrelationPair> parse_correlation_pairs(std::string_view text, std::size_t limit);

}  // namespace exponents
