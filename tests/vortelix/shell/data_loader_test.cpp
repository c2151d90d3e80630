// Reading data files without the dialogs: the first-line count, the token count,
// the shape test with its failure texts, one column, and finding the file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "vortelix/shell/data_loader.h"

namespace {

namespace fs = std::filesystem;

class DataLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("data_loader_test_" + std::to_string(std::random_device{}()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        old_folder_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(old_folder_);
        fs::remove_all(folder_);
    }
    static void write(const std::string& name, const std::string& contents) {
        std::ofstream(name, std::ios::binary) << contents;
    }

    fs::path folder_, old_folder_;
};

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

struct ShapeCase {
    const char* what;
    std::string contents;
    int series_count;  // 0: rejected with `failure`
    int points;
    const char* failure;
};

TEST_F(DataLoaderTest, AcceptsTablesAndRejectsEverythingElse) {
    const char* incompatible = shell::incompatible_format_text;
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
        {"32768 rows", repeat("1\n", 32768), 0, 0, incompatible},
        {"more series than a 16-bit count holds", repeat("0 ", 32768) + "\n" + repeat("0 ", 32768), 0, 0,
         incompatible},
    };
    for (const auto& c : cases) {
        write("CASE.DAT", c.contents);
        const auto result = shell::measure_data_file("CASE.DAT", "CASE.DAT");
        if (c.series_count > 0) {
            ASSERT_TRUE(std::holds_alternative<shell::DataFileShape>(result))
                << c.what << ": rejected with " << std::get<std::string>(result);
            const auto shape = std::get<shell::DataFileShape>(result);
            EXPECT_EQ(shape.series_count, c.series_count) << c.what;
            EXPECT_EQ(shape.points, c.points) << c.what;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what << ": accepted";
            EXPECT_EQ(std::get<std::string>(result), c.failure) << c.what;
        }
    }
}

TEST_F(DataLoaderTest, MissingFileNamesTheFileAsTyped) {
    const auto result = shell::measure_data_file("./NOPE.DAT", "NOPE.DAT");
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), "Unable to open data file 'NOPE.DAT'.");
}

struct ColumnCase {
    const char* what;
    std::string contents;
    int series_number;
    std::vector<double> expected;
};

TEST_F(DataLoaderTest, ReadsTheSelectedColumnRowByRow) {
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
        write("COL.DAT", c.contents);
        const auto shape = std::get<shell::DataFileShape>(shell::measure_data_file("COL.DAT", "COL.DAT"));
        const auto column = shell::read_data_column("COL.DAT", "COL.DAT", shape, c.series_number);
        ASSERT_TRUE(std::holds_alternative<std::vector<double>>(column)) << c.what;
        EXPECT_EQ(std::get<std::vector<double>>(column), c.expected) << c.what;
    }
}

TEST_F(DataLoaderTest, FileThatShrankSinceItWasCountedIsRejected) {
    write("SHRINK.DAT", "1 2\n3 4\n5 6\n");
    const auto shape = std::get<shell::DataFileShape>(shell::measure_data_file("SHRINK.DAT", "SHRINK.DAT"));
    write("SHRINK.DAT", "1 2\n3 4\n");
    const auto column = shell::read_data_column("SHRINK.DAT", "SHRINK.DAT", shape, 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(column));
    EXPECT_EQ(std::get<std::string>(column), shell::incompatible_format_text);

    fs::remove("SHRINK.DAT");
    const auto gone = shell::read_data_column("SHRINK.DAT", "SHRINK.DAT", shape, 1);
    EXPECT_EQ(std::get<std::string>(gone), "Unable to open data file 'SHRINK.DAT'.");
}

TEST_F(DataLoaderTest, FindsNamesIgnoringCaseAndNamesWithoutExtension) {
    write("lorenz.dat", "1\n2\n");
    write("NOEXT", "1\n2\n");
    write("Twice.dat", "1\n2\n");
    write("TWICE.Dat", "1\n2\n");
    EXPECT_EQ(shell::resolve_data_file("LORENZ", "DAT").value_or(""), "lorenz.dat");
    EXPECT_EQ(shell::resolve_data_file("NOEXT", "").value_or(""), "NOEXT");
    EXPECT_FALSE(shell::resolve_data_file("TWICE", "DAT")) << "two files match: neither is guessed";
    EXPECT_FALSE(shell::resolve_data_file("ABSENT", "DAT"));
}

TEST(DataLoaderPasses, FirstLineCountStopsAtTheFirstLineFeed) {
    // The first pass reads only the first line; the rest of the file may be anything.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs(" a b  c \n" "1 2 3 4 5 6 7\n", file);
    std::rewind(file);
    const auto columns = shell::count_first_line_columns(file);
    EXPECT_EQ(columns.status, shell::ScanStatus::ok);
    EXPECT_EQ(columns.columns, 3);
    std::rewind(file);
    const auto tokens = shell::count_all_tokens(file);
    EXPECT_EQ(tokens.status, shell::ScanStatus::ok);
    EXPECT_EQ(tokens.tokens, 10);
    std::fclose(file);
}

}  // namespace
