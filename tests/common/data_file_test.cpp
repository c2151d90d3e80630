// The token rule and the table-shape test of the data files.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/data_file.h"

namespace {

using common::Token;
using common::TokenReader;
using common::TokenStatus;

// All tokens of a text.
std::vector<Token> tokens_of(std::string_view text) {
    // The end_of_file token only stops the loop and is not stored. Overlong tokens are kept, so
    // callers can check their status as well as their text.
    std::vector<Token> tokens;
    TokenReader reader(text);
    for (Token t = reader.read_token(); t.status != TokenStatus::end_of_file; t = reader.read_token()) {
        tokens.push_back(t);
    }
    return tokens;
}

// Drops status and ends_line, so a comparison of these texts says nothing about either.
std::vector<std::string> texts(const std::vector<Token>& tokens) {
    std::vector<std::string> out;
    for (const auto& t : tokens) out.push_back(t.text);
    return out;
}

}  // namespace

// The value is that of the longest leading part that forms a decimal number, and 0 when there is
// none. "1.5e3x" gives 1500; "7e+" gives 7, since an exponent without digits is left out; "0x1A"
// stops at the x and gives 0. The words inf and nan are no numbers here, but a decimal too large
// for a double, such as 1e400, becomes HUGE_VAL.
TEST(TokenValue, FollowsTheDecimalGrammar) {
    struct Case { const char* token; double value; };
    const Case cases[] = {
        {"1.5", 1.5},     {"-2", -2.0},       {"+3.", 3.0},      {".25", 0.25},
        {"1.5e3x", 1500}, {"2E-2", 0.02},     {"7e", 7.0},       {"7e+", 7.0},
        {"abc", 0.0},     {"inf", 0.0},       {"-inf", 0.0},     {"nan", 0.0},
        {"0x1A", 0.0},    {".", 0.0},         {"-", 0.0},        {"", 0.0},
        {"12abc", 12.0},  {"1,5", 1.0},       {"-.5e1", -5.0},   {"1e400", HUGE_VAL},
    };
    for (const Case& c : cases) EXPECT_EQ(common::token_value(c.token), c.value) << "token \"" << c.token << "\"";
}

TEST(TokenReader, DropsCarriageReturnsAndStopsAtCtrlZ) {
    struct Case { const char* what; std::string text; std::vector<std::string> tokens; };
    // Some literals are split because an escape would otherwise swallow the next character: after
    // \x1A the 1, after \xFF the b (a hex digit), after \0 the 2. The text with a zero byte needs
    // its length given, 5 for "1", zero, "2", space, "3", or the string would end at the zero.
    const Case cases[] = {
        {"carriage returns dropped wherever they stand", "1\r\n2\r3\t\v\f4\n", {"1", "23", "4"}},
        {"a carriage return alone separates nothing", "\r\r5\r\r", {"5"}},
        {"Ctrl-Z mid-token ends the file", "5 6\x1A 7 8\n", {"5", "6"}},
        {"Ctrl-Z on a line of its own", "1\n2\n\x1A\n3\n", {"1", "2"}},
        {"Ctrl-Z first", "\x1A" "1 2\n", {}},
        {"no final line end", "  9", {"9"}},
        {"an empty file", "", {}},
        {"white space only", " \t\n\v\f\r\n", {}},
        {"bytes above 127 are no white space", "a\xFF" "b \xE5\n", {"a\xFF" "b", "\xE5"}},
        {"a zero byte is part of a token", std::string("1\0" "2 3", 5), {std::string("1\0" "2", 3), "3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(tokens_of(c.text)), c.tokens) << c.what;
}

// An overlong token keeps its first 25 characters. The other 15 of the 40 sevens are consumed with
// it and do not come back as a token of their own.
TEST(TokenReader, ReportsOverlongTokensWithoutOverrun) {
    const std::string long_token(40, '7');
    auto tokens = tokens_of("1 " + long_token + " 2");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].status, TokenStatus::too_long);
    EXPECT_EQ(tokens[1].text.size(), 25u);
    EXPECT_EQ(tokens[2].text, "2");  // reading goes on after the long token

    // 25 characters is a token, 26 are too long, also when the file ends the token
    // or a Ctrl-Z cuts it at 25.
    struct Case { std::string text; TokenStatus status; };
    // In the last case a carriage return stands between 12 and 13 digits. It is dropped before the
    // length counts, so the token has exactly 25 characters and is not too long.
    const Case cases[] = {
        {std::string(25, '1'), TokenStatus::token},
        {std::string(25, '1') + "\n", TokenStatus::token},
        {std::string(26, '1'), TokenStatus::too_long},
        {std::string(26, '1') + "\n", TokenStatus::too_long},
        {std::string(25, '1') + "\x1A" "1", TokenStatus::token},
        {std::string(12, '1') + "\r" + std::string(13, '1'), TokenStatus::token},
    };
    for (const Case& c : cases) {
        const auto read = tokens_of(c.text);
        ASSERT_EQ(read.size(), 1u) << c.text;
        EXPECT_EQ(read[0].status, c.status) << c.text;
        EXPECT_EQ(read[0].text, std::string(25, '1')) << c.text;
    }
}

// The mark belongs to the token directly before the line end: "1" is followed by a space, "2" by
// the line end.
TEST(TokenReader, MarksTheEndOfTheFirstLine) {
    auto tokens = tokens_of("1 2\n3");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_FALSE(tokens[0].ends_line);
    EXPECT_TRUE(tokens[1].ends_line);
}

// Rows are tokens divided by columns, rounded down, with a few tokens left over tolerated: 10
// tokens in 3 columns leave 1 and give 3 rows, and 3000002 in a million columns leave 2 and give
// 3, but 3000003 leave 3 and are rejected. A single row is no table, nor is anything with 0
// columns.
TEST(TableShape, AcceptsOnlyTables) {
    struct Case { std::int64_t columns, tokens, rows; };  // rows 0: rejected
    // Kept in 64 bits so that products such as 40000 * (most + 1) below do not overflow.
    const std::int64_t most = 2147483647;  // 2^31 - 1 rows
    const Case cases[] = {
        {3, 300, 100}, {2, 6, 3}, {3, 10, 3}, {10, 25, 0}, {1, 1, 0}, {1, 2, 2},
        {1, 32767, 32767}, {0, 10, 0}, {2, 65534, 32767},
        // Beyond 32767 rows, up to the largest 32-bit count, with 64-bit token counts.
        {1, 32768, 32768}, {2, 65536, 32768}, {3, 3000000, 1000000}, {3, 3000002, 1000000},
        {1000000, 3000002, 3}, {1000000, 3000003, 0}, {1000000, 1999999, 0},
        {1, most, most}, {1, most + 1, 0}, {2, 2 * most + 1, most}, {2, 2 * most + 2, 0},
        {3, 3 * most, most}, {40000, 40000 * (most + 1), 0},
    };
    for (const Case& c : cases) {
        auto rows = common::table_shape(c.columns, c.tokens);
        EXPECT_EQ(rows.value_or(0), c.rows) << c.columns << " columns, " << c.tokens << " tokens";
    }
}

// Each inner vector is a column, so the first row takes the first value of x and of y. The tiny
// values show rounding at the sixth decimal: 0.0000004 becomes 0.000000, -0.0000006 becomes
// -0.000001. A column without values gives no line at all.
TEST(DataRows, ColumnsTabSeparatedWithSixDecimalsOneRowPerLine) {
    const std::vector<double> x = {1.5, -2.0, 0.0000004};
    const std::vector<double> y = {3.0, 1234567.25, -0.0000006};
    EXPECT_EQ(common::format_data_rows({x, y}),
              "1.500000\t3.000000\n-2.000000\t1234567.250000\n0.000000\t-0.000001\n");
    EXPECT_EQ(common::format_data_rows({x}), "1.500000\n-2.000000\n0.000000\n");
    EXPECT_EQ(common::format_data_rows({std::vector<double>{}}), "");
}

TEST(DataRows, HugeValuesAreWrittenInFull) {
    const std::string text = common::format_data_rows({std::vector<double>{1e300}});
    EXPECT_EQ(text.size(), 301u + 7u + 1u);  // 301 digits, ".000000", "\n"
    // The double nearest to 1e300 is not exactly a power of ten, so its later digits are not all
    // zeros and only the leading ones are compared.
    EXPECT_EQ(text.substr(0, 4), "1000");
}

TEST(DataRows, AValueFitsWhenItsTextIsATokenTheFormatReadsBack) {
    struct Case { double value; bool fits; };
    // 9.9999999999999984e16 is the last double below 1e17. With a minus sign it takes 1 + 17 + 7 =
    // 25 characters, the longest token; -1e17 would take 26. The bound is the same for both signs.
    const Case cases[] = {
        {0.0, true}, {-9.9999999999999984e16, true}, {9.9999999999999984e16, true}, {1e17, false},
        {-1e17, false}, {1e300, false}, {INFINITY, false}, {-INFINITY, false}, {NAN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::value_fits_data_file(c.value), c.fits) << c.value;
        if (!c.fits || !std::isfinite(c.value)) continue;
        // What fits is one token of at most the longest length, read back as written.
        const std::string row = common::format_data_rows({std::vector<double>{c.value}});
        const std::vector<Token> read = tokens_of(row);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].status, TokenStatus::token) << row;
        EXPECT_LE(read[0].text.size(), static_cast<std::size_t>(common::max_token_length));
        EXPECT_EQ(common::token_value(read[0].text), c.value);  // whole values, exact in six decimals
    }
    // One value that does not fit refuses the whole span; the first two alone pass.
    const std::vector<double> mixed = {1.0, 2.0, NAN};
    EXPECT_TRUE(common::values_fit_data_file(std::span(mixed).first(2)));
    EXPECT_FALSE(common::values_fit_data_file(mixed));
}
