// The token reader, the token value and the table-shape test of the data files.
//
// Promises checked: the reader gives the same tokens as a plain split of the text,
// each of at most 25 characters and reported too long exactly when the token is
// longer; it ends and stays ended; the first line's end is seen where the text has
// it; values are what strtod reads from a plain decimal start, never NaN; and the
// shape test accepts exactly the tables of 2 to 32767 rows whose leftover tokens
// are fewer than the rows.
#include <cmath>
#include <cstdint>

#include "common/data_file.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/naive_tokens.h"

namespace {

void check_tokens(std::string_view text) {
    const fuzz::NaiveTokens expected = fuzz::naive_tokens(text);
    common::TokenReader reader(text);
    std::size_t count = 0;
    bool line_feed_found = false;
    std::size_t first_line_count = 0;
    for (;;) {
        const common::Token token = reader.read_token();
        if (!line_feed_found && reader.line_feed_seen()) {
            line_feed_found = true;
            first_line_count = count;
        }
        if (token.status == common::TokenStatus::end_of_file) {
            FUZZ_CHECK(token.text.empty());
            break;
        }
        FUZZ_CHECK(count < expected.tokens.size());
        const std::string& whole = expected.tokens[count];
        FUZZ_CHECK(token.text.size() <= static_cast<std::size_t>(common::max_token_length));
        FUZZ_CHECK((token.status == common::TokenStatus::too_long) ==
                   (whole.size() > static_cast<std::size_t>(common::max_token_length)));
        FUZZ_CHECK(whole.compare(0, token.text.size(), token.text) == 0);
        if (token.status == common::TokenStatus::token) FUZZ_CHECK(token.text == whole);
        ++count;
        if (!line_feed_found && token.ends_line) {
            line_feed_found = true;
            first_line_count = count;
        }

        const double value = common::token_value(token.text);
        FUZZ_CHECK(!std::isnan(value));
        FUZZ_CHECK(value == fuzz::naive_value(token.text));
    }
    FUZZ_CHECK(count == expected.tokens.size());
    FUZZ_CHECK(line_feed_found == expected.first_line_ended);
    if (line_feed_found) FUZZ_CHECK(first_line_count == expected.first_line_tokens);
    // Once ended, the reader stays ended.
    FUZZ_CHECK(reader.read_token().status == common::TokenStatus::end_of_file);
}

void check_shape(std::int32_t columns, std::int32_t tokens) {
    const auto rows = common::table_shape(columns, tokens);
    // A table: rows * columns tokens and fewer than `rows` left over.
    bool table = false;
    std::int64_t expected_rows = 0;
    if (columns > 0 && tokens >= 0) {
        expected_rows = tokens / columns;
        const std::int64_t left_over = tokens - expected_rows * columns;
        table = expected_rows >= 2 && expected_rows <= common::max_table_rows && left_over < expected_rows;
    }
    FUZZ_CHECK(rows.has_value() == table);
    if (rows) FUZZ_CHECK(*rows == expected_rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputBytes input(data, size);
    const std::int32_t columns = input.int16();
    const auto high = static_cast<std::uint16_t>(input.int16());
    const auto low = static_cast<std::uint16_t>(input.int16());
    const auto tokens = static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 16 | low);
    check_shape(columns, tokens);
    check_tokens(input.rest());
    return 0;
}
