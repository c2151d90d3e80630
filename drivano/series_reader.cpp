/*
 * Turns the text of a run's data file into the one series the run uses. read_series loads the file
 * and hands its text to parse_series, which walks it token by token, row by row, and stores one
 * column. Either returns a Failure with the message at the first problem, and values stored before
 * it stay in `series`.
 */
#include "drivano/series_reader.h"

#include <cmath>

#include "common/data_file.h"
#include "common/format.h"
#include "platform/files.h"

namespace drivano {

common::Result<void> parse_series(std::string_view text, const RunSpec& run, std::span<double> series) {
    const std::string name = run.data_file_name();
    common::TokenReader reader(text);
    const int columns = run.nTS;
    const int wanted_column = run.tsN - 1;
    for (int row = 0; row < run.N && static_cast<std::size_t>(row) < series.size(); ++row) {
        // The other columns are read too, to keep the place in the row, but their values are
        // neither converted nor range-checked.
        for (int column = 0; column < columns; ++column) {
            const common::Token token = reader.read_token();
            if (token.status == common::TokenStatus::too_long) {
                return common::Failure{"TOKEN OF MORE THAN 25 CHARACTERS IN DATA FILE: " + name};
            }
            if (token.status == common::TokenStatus::end_of_file) {
                // The count is of numbers read before the end: with 3 columns, stopping at row 2,
                // column 1 (both from 0) gives 7.
                return common::Failure{common::format_text("DATA FILE TOO SHORT: %s (%ld OF %ld NUMBERS)", name.c_str(),
                                                           static_cast<long>(row) * columns + column,
                                                           static_cast<long>(run.N) * columns)};
            }
            if (column != wanted_column) continue;
            // The negated comparison below also refuses a NaN, for which `<=` is false.
            const double value = common::token_value(token.text);
            // A token beyond the range of a double reads as an infinity: refused too.
            if (!(std::fabs(value) <= largest_series_magnitude)) {
                return common::Failure{common::format_text("VALUE TOO LARGE IN DATA FILE: %s (ROW %d: %s, LIMIT 1e100)",
                                                           name.c_str(), row + 1, token.text.c_str())};
            }
            series[row] = value;
        }
    }
    return {};
}

common::Result<void> read_series(const RunSpec& run, std::vector<double>& series) {
    const common::Result<std::string> text = platform::read_file(run.data_file_name());
    if (!text) return common::Failure{"ERROR OPENING DATA FILE: " + run.data_file_name()};
    // `series` is not resized here: it must already hold N values, as parse_series stops at its
    // end.
    return parse_series(*text, run, series);
}

}  // namespace drivano
