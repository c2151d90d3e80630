#include "platform/files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using test_support::read_file;

// A fresh folder for each test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void make(const std::string& name, const std::string& contents = "x") { scratch.write(name, contents); }
    std::string in_folder(const std::string& name) const { return scratch.file(name); }
    test_support::ScratchFolder scratch;
    const fs::path folder{scratch.path()};
};

TEST(WildcardMatch, StarAndQuestionMarkIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {{"LORENZ.L*", "LORENZ.L01", true},  {"LORENZ.L*", "lorenz.l10", true},
                          {"LORENZ.L*", "LORENZ.L", true},    {"LORENZ.L*", "LORENZ.C01", false},
                          {"LORENZ.L*", "LORENZ1.L01", false}, {"*.DAT", "HENON.DAT", true},
                          {"*.DAT", "HENON.DATA", false},     {"?ENON.*", "HENON.DAT", true},
                          {"?ENON.*", "ENON.DAT", false},     {"*", "", true},
                          {"", "A", false},                   {"A*B*C", "AXXBYYC", true},
                          {"A*B*C", "AXXBYY", false},         {"**.L0?", "X.L05", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

TEST_F(FilesTest, ListingGivesOrdinaryFilesSortedAndEachNameOnce) {
    for (const char* name : {"LORENZ.L03", "LORENZ.L01", "lorenz.l02", "LORENZ.L02", "LORENZ.C01", "OTHER.L01"})
        make(name);
    fs::create_directories(folder / "LORENZ.L99");  // a folder, not a file
    const std::vector<std::string> expected = {"LORENZ.L01", "LORENZ.L02", "LORENZ.L03"};
    EXPECT_EQ(platform::list_matching_files(in_folder("LORENZ.L*")), expected);
    EXPECT_TRUE(platform::list_matching_files(in_folder("NONE.*")).empty());
    EXPECT_TRUE(platform::list_matching_files((folder / "missing" / "*.DAT").string()).empty());
}

TEST_F(FilesTest, ANameInOneOtherCaseIsFoundAndTwoAreAmbiguous) {
    make("henon.dat");
    EXPECT_EQ(platform::find_file_ignoring_case(in_folder("HENON.DAT")), in_folder("henon.dat"));
    make("HENON.DAT");
    EXPECT_EQ(platform::find_file_ignoring_case(in_folder("HENON.DAT")), in_folder("HENON.DAT"));
    make("Torus01.dat");
    make("TORUS01.dAT");
    EXPECT_EQ(platform::find_file_ignoring_case(in_folder("TORUS01.DAT")), std::nullopt);
    EXPECT_EQ(platform::find_file_ignoring_case(in_folder("MISSING.DAT")), std::nullopt);
}

TEST_F(FilesTest, ReplacingWritesTheNewContentsAndLeavesNoTemporaryFile) {
    const std::string path = in_folder("GNOISE.DAT");
    ASSERT_TRUE(platform::replace_file(path, "1.000000\n").ok());
    EXPECT_EQ(read_file(path), "1.000000\n");
    ASSERT_TRUE(platform::replace_file(path, "2.000000\n3.000000\n").ok());
    EXPECT_EQ(read_file(path), "2.000000\n3.000000\n");
    EXPECT_FALSE(fs::exists(platform::temporary_name_for(path)));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AFailedReplaceReportsWhyAndKeepsTheOldFile) {
    const std::string path = in_folder("HENON.DAT");
    make("HENON.DAT", "old");
    fs::create_directories(platform::temporary_name_for(path));  // the temporary cannot be created
    const common::Result<void> refused = platform::replace_file(path, "new");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message().rfind("cannot create: ", 0), 0u) << refused.message();
    EXPECT_EQ(read_file(path), "old");
    EXPECT_FALSE(platform::replace_file((folder / "missing" / "X.DAT").string(), "new"));
}

TEST_F(FilesTest, ReadingFindsTheFileAsTheLookupDoesAndKeepsEveryByte) {
    const std::string bytes("1\r\n\x1A\0" "2\xFF", 7);
    make("henon.dat", bytes);
    const common::Result<std::string> read = platform::read_file(in_folder("HENON.DAT"));
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(*read, bytes);
    make("EMPTY.DAT", "");
    EXPECT_EQ(platform::read_file(in_folder("EMPTY.DAT")).value(), "");
    const std::string large(200000, '7');  // more than one read of the system
    make("LARGE.DAT", large);
    EXPECT_EQ(platform::read_file(in_folder("LARGE.DAT")).value(), large);

    EXPECT_EQ(platform::read_file(in_folder("MISSING.DAT")).message(), "no such file");
    make("Torus01.dat");
    make("TORUS01.dAT");
    EXPECT_FALSE(platform::read_file(in_folder("TORUS01.DAT"))) << "two files match: neither is guessed";
    fs::create_directories(folder / "FOLDER.DAT");
    EXPECT_FALSE(platform::read_file(in_folder("FOLDER.DAT"))) << "a folder is no file";
}

TEST(TemporaryName, IsHiddenInTheSameFolderAndNeverLooksLikeAResultFile) {
    const std::string name = platform::temporary_name_for("out/LORENZ.L01");
    EXPECT_EQ(fs::path(name).parent_path(), fs::path("out"));
    EXPECT_EQ(fs::path(name).filename().string().front(), '.');
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name.back())));
    EXPECT_FALSE(platform::wildcard_match("LORENZ.L*", fs::path(name).filename().string()));
}

}  // namespace
