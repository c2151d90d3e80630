// Every #include line of every source file in the tree, against the layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/layering/include_rules.h"
#include "tests/layering/source_files.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

TEST(SourceTree, NoIncludeCrossesTheLayers) {
    const fs::path root = TOOLKIT_SOURCE_DIR;
    std::set<std::string> folders_read;
    std::string crossings;
    // The folders the build adds are those with a CMakeLists.txt; build folders and
    // hidden ones have none.
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        if (!top.is_directory() || !fs::exists(top.path() / "CMakeLists.txt")) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !is_source(entry.path())) continue;
            const fs::path file = fs::relative(entry.path(), root);
            folders_read.insert(file.begin()->string());
            for (const IncludeLine& include : include_lines(text_of(entry.path()))) {
                const std::string target = resolved(root, file, include);
                if (const auto why = forbidden_include(file.generic_string(), target, include.angled)) {
                    crossings += file.generic_string() + ":" + std::to_string(include.line) + ": includes " +
                                 target + ": " + *why + "\n";
                }
            }
        }
    }
    for (const char* layer : {"common", "platform", "drivano", "vortelix", "tests"}) {
        EXPECT_TRUE(folders_read.count(layer)) << "no source file read under " << layer << "/";
    }
    EXPECT_EQ(crossings, "");
}

}  // namespace
}  // namespace layering
