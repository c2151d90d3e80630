// The workbench's reading of a data file: the columns of the first line, the count
// of all tokens, the table-shape test and the reading of one column.
//
// Promises checked: a text is accepted exactly when it is a table (a first line of
// tokens ended by a line feed, 2 to 32767 rows, fewer leftover tokens than rows, no
// token longer than 25 characters); otherwise the failure is one of the texts the
// message box shows. An accepted text gives the shape a plain count gives, and the
// column read holds, row by row, the value of its token; a token of the column
// whose value is not finite (1e999) refuses the column, naming its row.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/data_file.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/naive_tokens.h"
#include "vortelix/shell/data_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputBytes input(data, size);
    const std::uint8_t series_choice = input.byte();
    const std::string_view text = input.rest();

    const fuzz::NaiveTokens naive = fuzz::naive_tokens(text);
    const std::int64_t columns = static_cast<std::int64_t>(naive.first_line_tokens);
    const std::int64_t tokens = static_cast<std::int64_t>(naive.tokens.size());
    bool long_token = false;
    for (const std::string& token : naive.tokens) long_token = long_token || token.size() > 25;
    const std::int64_t rows = columns > 0 ? tokens / columns : 0;
    const bool table = naive.first_line_ended && columns >= 1 && columns <= 32767 && rows >= 2 && rows <= common::max_table_rows &&
                       tokens - rows * columns < rows && !long_token;

    const common::Result<shell::DataFileShape> shape = shell::measure_data_file(text);
    FUZZ_CHECK(shape.ok() == table);
    if (!shape) {
        FUZZ_CHECK(shape.message() == shell::incompatible_format_text ||
                   shape.message() == shell::token_too_long_text);
        return 0;
    }
    FUZZ_CHECK(shape->series_count == columns && shape->points == rows);

    const auto series_number = static_cast<std::int16_t>(series_choice % shape->series_count + 1);
    const common::Result<std::vector<double>> column = shell::read_data_column(text, *shape, series_number);
    auto token_of_row = [&](std::int64_t row) -> const std::string& {
        return naive.tokens[static_cast<std::size_t>(row * columns + series_number - 1)];
    };
    std::int64_t first_non_finite = -1;
    for (std::int64_t row = 0; row < rows && first_non_finite < 0; ++row) {
        if (!std::isfinite(fuzz::naive_value(token_of_row(row)))) first_non_finite = row;
    }
    if (first_non_finite >= 0) {
        FUZZ_CHECK(!column.ok());
        FUZZ_CHECK(column.message() == shell::value_out_of_range_text(static_cast<std::int32_t>(first_non_finite + 1)));
        return 0;
    }
    FUZZ_CHECK(column.ok());
    FUZZ_CHECK(column->size() == static_cast<std::size_t>(rows));
    for (std::int64_t row = 0; row < rows; ++row) {
        FUZZ_CHECK((*column)[static_cast<std::size_t>(row)] == fuzz::naive_value(token_of_row(row)));
    }
    return 0;
}
