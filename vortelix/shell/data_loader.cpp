/*
 * Turns the text of a data file into one series of doubles by walking its tokens in order, without
 * ever indexing lines. Each pass makes its own TokenReader and starts again at the first
 * character, so the passes share only the counts handed from one to the next. measure_data_file
 * has to run first, because read_data_column needs its shape to tell which token belongs to which
 * column. The first failure ends a pass and travels up unchanged as the text to show.
 */
#include "vortelix/shell/data_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/data_file.h"
#include "common/format.h"
#include "platform/files.h"

namespace shell {

namespace {

// Call this only after ruling out a good token: any status but too_long, the end of the text
// included, gives the incompatible-format text.
common::Failure token_failure(common::TokenStatus status) {
    return {status == common::TokenStatus::too_long ? token_too_long_text : incompatible_format_text};
}

}  // namespace

std::string value_out_of_range_text(std::int32_t row) {
    return common::format_text("Value out of range in row %d of data file.", static_cast<int>(row));
}

std::string unable_to_open_text(const std::string& name) {
    return "Unable to open data file '" + name + "'.";
}

common::Result<std::string> read_data_file(const std::string& root, const std::string& extension) {
    const std::string name = root + "." + extension;
    std::string path = name;
    // On the old file systems "ROOT." named the file ROOT without an extension.
    if (extension.empty() && !root.empty() && !platform::find_file_ignoring_case(name)) path = root;
    common::Result<std::string> text = platform::read_file(path);
    // The message uses the name with its dot even when the path without it was tried.
    if (!text) return common::Failure{unable_to_open_text(name)};
    return text;
}

common::Result<std::int32_t> count_first_line_columns(std::string_view text) {
    common::TokenReader reader(text);
    std::int32_t columns = 0;
    for (;;) {
        const common::Token token = reader.read_token();
        // A line feed skipped before this token (or before the end) ends the line.
        if (reader.line_feed_seen()) break;
        // This has to follow the line feed test: reaching the end of the text here means the first
        // line was never ended, which is refused even if tokens were counted.
        if (token.status != common::TokenStatus::token) return token_failure(token.status);
        ++columns;
        if (token.ends_line) break;
    }
    // A blank first line arrives here with no columns, which would leave nothing to divide the
    // token count by.
    if (columns == 0) return common::Failure{incompatible_format_text};
    return columns;
}

common::Result<std::int64_t> count_all_tokens(std::string_view text) {
    common::TokenReader reader(text);
    std::int64_t tokens = 0;
    for (;;) {
        const common::Token token = reader.read_token();
        if (token.status == common::TokenStatus::end_of_file) break;
        if (token.status == common::TokenStatus::too_long) return token_failure(token.status);
        ++tokens;
    }
    return tokens;
}

common::Result<std::vector<double>> read_column(std::string_view text, std::int32_t columns, std::int32_t rows,
                                                std::int32_t column, const ReadProgress& progress) {
    common::TokenReader reader(text);
    std::vector<double> values(static_cast<std::size_t>(rows > 0 ? rows : 0), 0.0);
    // At least 1, so that fewer than 100 rows do not make the remainder below divide by zero; 1050
    // rows report every 10 rows.
    const std::int32_t rows_per_report = std::max<std::int32_t>(rows / 100, 1);
    for (std::int32_t row = 0; row < rows; ++row) {
        if (progress && row % rows_per_report == 0) progress(100.0 * row / rows);
        for (std::int32_t k = 0; k < columns; ++k) {
            const common::Token token = reader.read_token();
            if (token.status != common::TokenStatus::token) return token_failure(token.status);
            // Tokens of other columns are still read to keep the position, but not converted. With
            // 3 columns, row 2 of column 1 is token 2 * 3 + 1 = 7, counted from 0.
            if (k != column) continue;
            const double value = common::token_value(token.text);
            // A number beyond the doubles (1e999) reads as infinity, which would
            // poison every range and sum; such a file is refused where the value stands.
            if (!std::isfinite(value)) return common::Failure{value_out_of_range_text(row + 1)};
            values[static_cast<std::size_t>(row)] = value;
        }
    }
    return values;
}

common::Result<DataFileShape> measure_data_file(std::string_view text) {
    const common::Result<std::int32_t> columns = count_first_line_columns(text);
    if (!columns) return columns.failure();
    const common::Result<std::int64_t> tokens = count_all_tokens(text);
    if (!tokens) return tokens.failure();
    // With 3 columns, 10 tokens make 3 rows and one ignored token, but 8 make 2 rows and fail,
    // since 8 / 2 is not 3.
    const auto rows = common::table_shape(*columns, *tokens);
    if (!rows) return common::Failure{incompatible_format_text};
    // The series count is a 16-bit number like every count of the workbench; a
    // first line of more tokens than that is no table it can hold.
    if (*columns > std::numeric_limits<std::int16_t>::max()) return common::Failure{incompatible_format_text};
    return DataFileShape{static_cast<std::int16_t>(*columns), *rows};
}

bool series_fits_in_memory(std::int32_t rows, std::uint64_t available_bytes) {
    // Widened before multiplying, as the largest row count times 8 exceeds 32 bits. An exact fit
    // is refused too.
    return available_bytes == 0 || static_cast<std::uint64_t>(rows) * sizeof(double) < available_bytes;
}

common::Result<std::vector<double>> read_data_column(std::string_view text, const DataFileShape& shape,
                                                     std::int16_t series_number, const ReadProgress& progress) {
    // Series numbers start at 1. One outside 1 to series_count would match no column and give all
    // zeros.
    return read_column(text, shape.series_count, shape.points, series_number - 1, progress);
}

}  // namespace shell
