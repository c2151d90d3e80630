/*
 * Tests the file functions of the platform layer on real files in a scratch folder: wildcard
 * matching, listing, lookup that ignores case, whole-file reading, and replacement by way of a
 * temporary file. The replacement tests share one idea: after success or failure they look at the
 * target's text and at the complete list of names in the folder, so a lost old file or a leftover
 * temporary shows up. Temporary names are tested on their own at the end, because the removal of
 * stale ones depends on recognising them.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>
#include <unistd.h>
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
    // Must stay below scratch: members are initialised in order of declaration, and this one is
    // built from scratch's path.
    const fs::path folder{scratch.path()};
};

TEST(WildcardMatch, StarAndQuestionMarkIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A star may stand for nothing, so "LORENZ.L*" takes "LORENZ.L", but a question mark needs
    // exactly one character, so "?ENON.*" refuses "ENON.DAT". The pattern must cover the whole
    // name: "*.DAT" refuses "HENON.DATA". In "A*B*C" against "AXXBYYC" the stars take XX and YY.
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

// lorenz.l02 and LORENZ.L02 differ only in case and give one entry, in the spelling of the
// pattern's case. A missing folder gives an empty list, just as a pattern without matches does.
TEST_F(FilesTest, ListingGivesOrdinaryFilesSortedAndEachNameOnce) {
    for (const char* name : {"LORENZ.L03", "LORENZ.L01", "lorenz.l02", "LORENZ.L02", "LORENZ.C01", "OTHER.L01"})
        make(name);
    fs::create_directories(folder / "LORENZ.L99");  // a folder, not a file
    const std::vector<std::string> expected = {"LORENZ.L01", "LORENZ.L02", "LORENZ.L03"};
    EXPECT_EQ(platform::list_matching_files(in_folder("LORENZ.L*")), expected);
    EXPECT_TRUE(platform::list_matching_files(in_folder("NONE.*")).empty());
    EXPECT_TRUE(platform::list_matching_files((folder / "missing" / "*.DAT").string()).empty());
}

// The steps build on each other in one folder. A single match in another case is accepted, an
// exact name wins as soon as it exists, and two inexact matches give nothing, the same answer as
// for a missing file.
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

// The names in the folder other than the given ones.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory_iterator gives names in no fixed order, so they are sorted before they are
    // compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FilesTest, ReplacingWritesTheNewContentsAndLeavesNoTemporaryFile) {
    const std::string path = in_folder("GNOISE.DAT");
    ASSERT_TRUE(platform::replace_file(path, "1.000000\n").ok());
    EXPECT_EQ(read_file(path), "1.000000\n");
    ASSERT_TRUE(platform::replace_file(path, "2.000000\n3.000000\n").ok());
    EXPECT_EQ(read_file(path), "2.000000\n3.000000\n");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"GNOISE.DAT"});
}

TEST_F(FilesTest, AFailedReplaceReportsWhyAndKeepsTheOldFile) {
    const std::string path = in_folder("HENON.DAT");
    make("HENON.DAT", "old");
    // The missing parent folder makes creation fail; it is not made on the way.
    const common::Result<void> refused = platform::replace_file((folder / "missing" / "X.DAT").string(), "new");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("X.DAT (cannot create: "), std::string::npos) << refused.message();
    // Replacing needs a new file in the folder, so it is the folder's write permission that is
    // taken away, not the file's.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);  // no new file can be made here
    if (::access(folder.c_str(), W_OK) != 0) {  // (root may write anyway)
        EXPECT_FALSE(platform::replace_file(path, "new"));
        EXPECT_EQ(read_file(path), "old");
    }
    // The rights are given back so that the scratch folder and its contents can be removed.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(FilesTest, TheTemporaryFileIsNeverAPlantedLinkOrFile) {
    // Whatever sits at names like the temporary's, the writer makes a fresh file of
    // its own and the result is an ordinary file; the planted things stay as they were.
    const std::string path = in_folder("X.C02");
    make("VICTIM", "keep");
    fs::create_symlink("VICTIM", folder / ".X.C02.tmp");
    // Each call gives a different name, so these are four separate links with names of the
    // writer's own kind, besides the fixed name above.
    for (int k = 0; k < 4; ++k) {
        fs::create_symlink("VICTIM", fs::path(platform::temporary_name_for(path)));
    }
    ASSERT_TRUE(platform::replace_file(path, "new\n").ok());
    EXPECT_EQ(read_file(path), "new\n");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(read_file(in_folder("VICTIM")), "keep");
    // X.C02 and VICTIM, the fixed link and the four generated ones make seven entries: the links
    // are still there and no temporary was added.
    EXPECT_EQ(names_in(folder).size(), 2u + 1u + 4u);
}

TEST_F(FilesTest, ASetIsReplacedOnlyWhenEveryFileIsWritten) {
    make("X.C02", "old C");
    make("X.L02", "old L");
    // The second file cannot be made (its folder is missing): the first keeps its old text.
    const common::Result<void> refused = platform::replace_files(
        {{in_folder("X.C02"), "new C"}, {(folder / "missing" / "X.L02").string(), "new L"}});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("X.L02 (cannot create"), std::string::npos) << refused.message();
    EXPECT_EQ(read_file(in_folder("X.C02")), "old C");
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"X.C02", "X.L02"}));

    ASSERT_TRUE(platform::replace_files({{in_folder("X.C02"), "new C"}, {in_folder("X.L02"), "new L"}}).ok());
    EXPECT_EQ(read_file(in_folder("X.C02")), "new C");
    EXPECT_EQ(read_file(in_folder("X.L02")), "new L");
}

// Removal needs both a name of the writer's form and an age above a day. The first temporary has
// both and goes; the second is too new; .X.C02.tmp and X.C02 are old enough but have other names.
// The times are set after the files are made, as writing would renew them.
TEST_F(FilesTest, StaleTemporariesOlderThanADayGoAndOthersStay) {
    const std::string old_temporary = platform::temporary_name_for(in_folder("X.C02"));
    const std::string new_temporary = platform::temporary_name_for(in_folder("X.L02"));
    make(fs::path(old_temporary).filename().string(), "left by a killed run");
    make(fs::path(new_temporary).filename().string(), "a run at work");
    make(".X.C02.tmp", "not the writer's name");
    make("X.C02", "result");
    const auto two_days_ago = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (const char* name : {".X.C02.tmp", "X.C02"}) fs::last_write_time(folder / name, two_days_ago);
    fs::last_write_time(old_temporary, two_days_ago);

    // The sweep is a side effect of replace_file, and it happens even though Y.DAT has nothing to
    // do with the stale file.
    ASSERT_TRUE(platform::replace_file(in_folder("Y.DAT"), "y").ok());  // the first write in the folder
    EXPECT_FALSE(fs::exists(old_temporary));
    EXPECT_TRUE(fs::exists(new_temporary));
    EXPECT_TRUE(fs::exists(folder / ".X.C02.tmp"));
    EXPECT_TRUE(fs::exists(folder / "X.C02"));
}

TEST_F(FilesTest, ReadingFindsTheFileAsTheLookupDoesAndKeepsEveryByte) {
    // The length 7 is given because the text holds a zero byte, at which a plain C string would
    // end. The literal is split because "\0" followed directly by 2 would be read as the single
    // octal escape \02.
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
    // Unlike the lookup, which returns nullopt, reading reports the ambiguity as a failed Result.
    EXPECT_FALSE(platform::read_file(in_folder("TORUS01.DAT"))) << "two files match: neither is guessed";
    fs::create_directories(folder / "FOLDER.DAT");
    EXPECT_FALSE(platform::read_file(in_folder("FOLDER.DAT"))) << "a folder is no file";
}

TEST(TemporaryName, IsHiddenUniqueInTheSameFolderAndNeverLooksLikeAResultFile) {
    std::set<std::string> seen;
    for (int k = 0; k < 100; ++k) {
        const std::string name = platform::temporary_name_for("out/LORENZ.L01");
        EXPECT_EQ(fs::path(name).parent_path(), fs::path("out"));
        const std::string file = fs::path(name).filename().string();
        // A result of 0 from rfind with start 0 means that the name begins with this prefix.
        EXPECT_EQ(file.rfind(".LORENZ.L01.", 0), 0u) << file;
        // The last two characters must be letters, so the name cannot end in digits as L01 does.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name.back())));
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[name.size() - 2])));
        EXPECT_FALSE(platform::wildcard_match("LORENZ.L*", file));
        EXPECT_TRUE(platform::is_temporary_name(file)) << file;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 100u);
    // Near misses, in order: no hexadecimal part, an ordinary result name, a g among the sixteen
    // digits, no file name between the dots, and capital digits.
    for (const char* other : {".LORENZ.L01.tmp", "LORENZ.L01", ".LORENZ.L01.0123456789abcdeg.tmp",
                              "..0123456789abcdef.tmp", ".X.0123456789ABCDEF.tmp"}) {
        EXPECT_FALSE(platform::is_temporary_name(other)) << other;
    }
}

}  // namespace
