// Reading data files without the dialogs: the first-line count, the token count,
// the shape test with its failure texts and one column, all over texts in memory;
// and finding and reading the file.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "vortelix/shell/data_loader.h"

namespace {

// The data files are looked up by bare name, as the workbench does, in a scratch
// folder made the current one.
class DataLoaderTest : public ::testing::Test {
protected:
    // Runs before each TEST_F body, so the files a test writes and the bare names it then looks up
    // meet in the same folder.
    void SetUp() override { folder_.enter(); }
    void write(const std::string& name, const std::string& contents) const { folder_.write(name, contents); }

    test_support::ScratchFolder folder_;
};

// Joins `times` copies of the text; zero or a negative count gives an empty string.
std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// One text with the shape expected of it. The sign of `series_count` chooses the branch in the
// loop below, so a rejected case must keep it at 0 and give a failure text, while an accepted one
// leaves `failure` null.
struct ShapeCase {
    const char* what;
    std::string contents;
    int series_count;  // 0: rejected with `failure`
    int points;
    const char* failure;
};

// The first line gives the column count S, the whole text the token count T, and T / S in whole
// numbers the rows. Dividing T by the rows must lead back to S: 10 tokens in 3 columns make 3 rows
// and 10 / 3 is 3, so one leftover passes; 25 tokens in 10 columns make 2 rows and 25 / 2 is 12,
// so the text is refused.
TEST(DataLoaderPasses, AcceptTablesAndRejectEverythingElse) {
    const char* incompatible = shell::incompatible_format_text;
    // The Ctrl-Z literals are split after \x1a because a hexadecimal escape takes in every hex
    // digit that follows; joined to the next digits it would name another character.
    const ShapeCase cases[] = {
        {"100 rows of three tab-separated columns", repeat("1.0\t2.0\t3.0\n", 100), 3, 100, nullptr},
        {"rows spread over lines", "1 2\n3\n4 5 6\n", 2, 3, nullptr},
        {"one token left over is ignored", "1 2 3\n4 5 6\n7 8 9\n10\n", 3, 3, nullptr},
        {"S = 10, T = 25: 25 / 2 is not 10", "1 2 3 4 5 6 7 8 9 10\n" + repeat("1 ", 15), 0, 0, incompatible},
        {"a single value", "5\n", 0, 0, incompatible},
        {"an empty first line", "\n1 2\n3 4\n", 0, 0, incompatible},
        {"a first line of blanks", "  \t \n1\n2\n", 0, 0, incompatible},
        {"an empty file", "", 0, 0, incompatible},
        {"no line end after the last value", "1\n2", 1, 2, nullptr},
        {"a single line without a line feed", "1 2 3", 0, 0, incompatible},
        {"leading blanks on the first line", "   1  2\n3 4\n", 2, 2, nullptr},
        {"carriage returns anywhere", "1\r 2\r\n3 \r4\r\n", 2, 2, nullptr},
        {"a carriage return alone is no line end", "1\r2\r3", 0, 0, incompatible},
        {"Ctrl-Z ends the file", "1\n2\n\x1a" "3\n4\n5\n", 1, 2, nullptr},
        {"Ctrl-Z before the first line feed", "1 2\x1a\n3 4\n", 0, 0, incompatible},
        {"vertical tab and form feed do not end the first line", "1\v2\f3\n4 5 6\n", 3, 2, nullptr},
        {"25 characters is the longest token", repeat("1", 25) + "\n2\n", 1, 2, nullptr},
        {"a longer token rejects the file", repeat("1", 26) + "\n2\n", 0, 0, shell::token_too_long_text},
        {"a long token after the first line too", "1\n2\n" + repeat("7", 40) + "\n", 0, 0,
         shell::token_too_long_text},
        {"32767 rows", repeat("1\n", 32767), 1, 32767, nullptr},
        {"32768 rows", repeat("1\n", 32768), 1, 32768, nullptr},
        {"a million rows of three columns with one token left over", repeat("1 2 3\n", 1000000) + "4\n", 3, 1000000,
         nullptr},
        {"two columns, a million tokens and one: the odd one is ignored", "1 2\n" + repeat("1\n", 999999), 2, 500000,
         nullptr},
        {"three columns, one token short of a million rows", "1 2 3\n" + repeat("1\n", 2999996), 3, 999999,
         nullptr},
        {"more series than a 16-bit count holds", repeat("0 ", 32768) + "\n" + repeat("0 ", 32768), 0, 0,
         incompatible},
    };
    for (const auto& c : cases) {
        const auto result = shell::measure_data_file(c.contents);
        if (c.series_count > 0) {
            // ASSERT leaves the whole test here, since the two checks below read through the
            // result and a rejected one holds no shape.
            ASSERT_TRUE(result) << c.what << ": rejected with " << result.message();
            EXPECT_EQ(result->series_count, c.series_count) << c.what;
            EXPECT_EQ(result->points, c.points) << c.what;
        } else {
            ASSERT_FALSE(result) << c.what << ": accepted";
            EXPECT_EQ(result.message(), c.failure) << c.what;
        }
    }
}

// `series_number` counts columns from 1, and `expected` holds one value for each row.
struct ColumnCase {
    const char* what;
    std::string contents;
    int series_number;
    std::vector<double> expected;
};

// Rows are made by counting tokens, not by line ends: in "1 2\n3\n4 5 6\n" the first line sets two
// columns, so column 2 takes the second, fourth and sixth tokens, 2, 4 and 6.
TEST(DataLoaderPasses, ReadTheSelectedColumnRowByRow) {
    const ColumnCase cases[] = {
        {"middle of three columns", "1\t10\t100\n2\t20\t200\n3\t30\t300\n", 2, {10, 20, 30}},
        {"rows spread over lines", "1 2\n3\n4 5 6\n", 2, {2, 4, 6}},
        {"first column of the same", "1 2\n3\n4 5 6\n", 1, {1, 3, 5}},
        {"leftover token ignored", "1 2 3\n4 5 6\n7 8 9\n10\n", 3, {3, 6, 9}},
        {"non-numbers are 0, trailing letters are ignored", "abc\n1.5e3x\n-2.5\n.5\n", 1, {0.0, 1500.0, -2.5, 0.5}},
        {"Ctrl-Z hides what follows", "1\n2\n\x1a" "99\n98\n", 1, {1, 2}},
        {"carriage returns dropped", "1.25\r\n-7\r\n", 1, {1.25, -7}},
    };
    for (const auto& c : cases) {
        // The column reader needs the shape measured from the same text, so the measuring pass
        // comes first here as well.
        const auto shape = shell::measure_data_file(c.contents);
        ASSERT_TRUE(shape) << c.what;
        const auto column = shell::read_data_column(c.contents, *shape, c.series_number);
        ASSERT_TRUE(column) << c.what << ": " << column.message();
        // Exact comparison of doubles works because every expected value, such as -2.5 or 1.25,
        // has an exact binary form.
        EXPECT_EQ(*column, c.expected) << c.what;
    }
}

TEST(DataLoaderPasses, TextShorterThanItsShapeIsRejected) {
    // The shape of a text read earlier, applied to one of fewer tokens.
    const auto shape = shell::measure_data_file("1 2\n3 4\n5 6\n");
    ASSERT_TRUE(shape);
    const auto column = shell::read_data_column("1 2\n3 4\n", *shape, 1);
    ASSERT_FALSE(column);
    EXPECT_EQ(column.message(), shell::incompatible_format_text);
}

// A number too large for a double reads as infinity, which no view or computation
// can use: the column is refused, naming the row (counted from 1). Other columns
// are not read into the series and may hold anything.
TEST(DataLoaderPasses, ANonFiniteValueInTheColumnIsRefusedNamingItsRow) {
    // Each column has its bad value in a different row: 1e999 stands in row 1 of column 2 and
    // -1e400 in row 3 of column 1, so the row in each message shows which column was examined.
    const std::string text = "1 1e999\n2 5\n-1e400 6\n";
    const auto shape = shell::measure_data_file(text);
    ASSERT_TRUE(shape);
    const auto first = shell::read_data_column(text, *shape, 1);
    ASSERT_FALSE(first);
    EXPECT_EQ(first.message(), "Value out of range in row 3 of data file.");
    const auto second = shell::read_data_column(text, *shape, 2);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.message(), "Value out of range in row 1 of data file.");
    // The largest finite double is about 1.8e308, so 1e308 must still pass with either sign. The
    // shape comes from another text, which serves because both have two rows of two columns.
    const auto fine = shell::read_data_column("1 1e308\n2 -1e308\n", *shell::measure_data_file("1 2\n3 4\n"), 2);
    ASSERT_TRUE(fine) << fine.message();
    EXPECT_EQ(*fine, (std::vector<double>{1e308, -1e308}));
}

// Three tokens on the first line and seven on the second: the first count must give 3 despite the
// blanks at both ends, and the count over the whole text 3 + 7 = 10.
TEST(DataLoaderPasses, FirstLineCountStopsAtTheFirstLineFeed) {
    // The first pass reads only the first line; the rest of the text may be anything.
    const std::string text = " a b  c \n" "1 2 3 4 5 6 7\n";
    const auto columns = shell::count_first_line_columns(text);
    ASSERT_TRUE(columns);
    EXPECT_EQ(*columns, 3);
    const auto tokens = shell::count_all_tokens(text);
    ASSERT_TRUE(tokens);
    EXPECT_EQ(*tokens, 10);
}

TEST_F(DataLoaderTest, FindsNamesIgnoringCaseAndNamesWithoutExtension) {
    write("lorenz.dat", "1\n2\n");
    write("NOEXT", "3\n4\n");
    write("Twice.dat", "1\n2\n");
    // This name differs from the previous one only in case, so the two stay separate files only on
    // a file system that distinguishes case; there both match the name asked for below.
    write("TWICE.Dat", "1\n2\n");
    EXPECT_EQ(shell::read_data_file("LORENZ", "DAT").value(), "1\n2\n");
    EXPECT_EQ(shell::read_data_file("NOEXT", "").value(), "3\n4\n");
    const auto twice = shell::read_data_file("TWICE", "DAT");
    ASSERT_FALSE(twice) << "two files match: neither is guessed";
    EXPECT_EQ(twice.message(), "Unable to open data file 'TWICE.DAT'.");
    EXPECT_EQ(shell::read_data_file("NOPE", "DAT").message(), "Unable to open data file 'NOPE.DAT'.");
    // The message joins name and extension with a dot even when the extension is empty, hence the
    // dot before the closing quote.
    EXPECT_EQ(shell::read_data_file("NOPE", "").message(), "Unable to open data file 'NOPE.'.");
}

}  // namespace

// A value takes 8 bytes and the series must need strictly less than what is available: 1000000
// rows need 8000000 bytes, which fit in 8000001 but not in 8000000. The largest row count needs
// 17179869176 bytes, more than 32 bits hold, so the product has to be formed in 64 bits.
TEST(DataLoaderPasses, ASeriesThatWouldExhaustTheMemoryIsRefusedBeforeItIsAllocated) {
    const struct {
        std::int32_t rows;
        std::uint64_t available;
        bool fits;
    } cases[] = {
        {1000000, 8000001, true}, {1000000, 8000000, false}, {2147483647, 17179869176ull, false},
        {2147483647, 17179869177ull, true}, {2147483647, 0, true},  // unknown memory refuses nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::series_fits_in_memory(c.rows, c.available), c.fits) << c.rows << " rows, " << c.available;
}

TEST(DataLoaderPasses, ReadingReportsItsProgressRowByRowUpToTheLastPercent) {
    const std::string text = repeat("1 2\n", 1000);
    std::vector<double> reports;
    // The arguments after the text are the column count, the row count and the column to read,
    // counted from 1.
    const auto column = shell::read_column(text, 2, 1000, 1, [&](double percent) { reports.push_back(percent); });
    ASSERT_TRUE(column);
    ASSERT_EQ(reports.size(), 100u);  // one report every 10 rows
    // Report k carries k percent, so the reports run from 0 to 99 and 100 is never sent.
    for (std::size_t k = 0; k < reports.size(); ++k) EXPECT_DOUBLE_EQ(reports[k], static_cast<double>(k));
}
