// Every #include line of every source file in the tree, against the layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/layering/include_rules.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

bool is_source(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A quoted include names a file next to the including one, or else one from the
// top of the tree; the result is the path from the top of the tree.
std::string resolved(const fs::path& root, const fs::path& file, const IncludeLine& include) {
    if (include.angled) return include.target;
    const fs::path beside = file.parent_path() / include.target;
    if (fs::exists(root / beside)) return beside.lexically_normal().generic_string();
    return include.target;
}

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
