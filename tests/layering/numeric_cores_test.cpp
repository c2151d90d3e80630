// The numeric cores as the build makes them (numeric_cores.txt in the build
// folder), against the rules of core_rules.h: what their files include, what they
// link, and that every file of a feature folder that needs no window is in one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/layering/core_rules.h"
#include "tests/layering/include_rules.h"
#include "tests/layering/source_files.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

const fs::path& tree_root() {
    static const fs::path root = fs::weakly_canonical(TOOLKIT_SOURCE_DIR);
    return root;
}

std::vector<NumericCore> built_cores() {
    return parse_core_manifest(text_of(fs::path(TOOLKIT_BINARY_DIR) / "numeric_cores.txt"));
}

// A core's source as a path from the top of the tree.
std::string tree_path(const NumericCore& core, const std::string& source) {
    return fs::weakly_canonical(fs::path(core.folder) / source).lexically_relative(tree_root()).generic_string();
}

std::set<std::string> all_core_sources(const std::vector<NumericCore>& cores) {
    std::set<std::string> sources;
    for (const NumericCore& core : cores) {
        for (const std::string& source : core.sources) sources.insert(tree_path(core, source));
    }
    return sources;
}

// Follows a file's includes through every header of the tree, at any depth.
class CoreReach {
public:
    // Why the file could not be part of a core: the chain of includes to the first
    // one forbidden_in_core refuses ("a.cpp:3 -> b.h:7: includes ...: why"), or
    // empty when there is none.
    std::string why_not(const std::string& file) {
        if (const auto known = verdicts_.find(file); known != verdicts_.end()) return known->second;
        verdicts_[file] = "";  // a header met again on a cycle adds nothing new
        std::string why;
        for (const IncludeLine& include : include_lines(text_of(tree_root() / file))) {
            const std::string target = resolved(tree_root(), file, include);
            const std::string where = file + ":" + std::to_string(include.line);
            if (const auto refused = forbidden_in_core(file, target, include.angled)) {
                why = where + ": includes " + target + ": " + *refused;
                break;
            }
            if (include.angled || !fs::exists(tree_root() / target)) continue;
            if (const std::string deeper = why_not(target); !deeper.empty()) {
                why = where + " -> " + deeper;
                break;
            }
        }
        verdicts_[file] = why;
        return why;
    }

    // Every file of the tree met so far.
    std::vector<std::string> files_read() const {
        std::vector<std::string> files;
        for (const auto& [file, why] : verdicts_) files.push_back(file);
        return files;
    }

private:
    std::map<std::string, std::string> verdicts_;
};

TEST(NumericCores, IncludeNoShellOrPlatformHeaderAtAnyDepth) {
    const std::vector<NumericCore> cores = built_cores();
    ASSERT_FALSE(cores.empty()) << "the build wrote no numeric cores to numeric_cores.txt";
    const std::set<std::string> core_sources = all_core_sources(cores);
    CoreReach reach;
    std::string refused;
    for (const std::string& source : core_sources) {
        if (const std::string why = reach.why_not(source); !why.empty()) refused += why + "\n";
    }
    // A header of the workbench whose code is built outside the cores would tie the
    // core to the library around it.
    for (const std::string& header : reach.files_read()) {
        if (header.substr(0, 9) != "vortelix/" || fs::path(header).extension() != ".h") continue;
        const std::string code = fs::path(header).replace_extension(".cpp").generic_string();
        if (fs::exists(tree_root() / code) && !core_sources.count(code)) {
            refused += header + ": a numeric core includes it, but " + code + " is built outside the numeric cores\n";
        }
    }
    EXPECT_EQ(refused, "");
}

TEST(NumericCores, LinkOnlyCommonAndOtherCores) {
    const std::vector<NumericCore> cores = built_cores();
    ASSERT_FALSE(cores.empty()) << "the build wrote no numeric cores to numeric_cores.txt";
    std::string refused;
    for (const NumericCore& core : cores) {
        for (const std::string& library : core.links) {
            if (const auto why = forbidden_core_link(library, cores)) refused += core.name + " links " + library + ": " + *why + "\n";
        }
    }
    EXPECT_EQ(refused, "");
}

// A file of a feature folder that builds without the window belongs in the
// folder's core, where it can be used and tested without the shell. (The shell's
// own files and the wiring beside the folders are not features.)
TEST(NumericCores, HoldEveryFeatureFileThatNeedsNoWindow) {
    const std::set<std::string> core_sources = all_core_sources(built_cores());
    CoreReach reach;
    std::string outside;
    for (const fs::directory_entry& folder : fs::directory_iterator(tree_root() / "vortelix")) {
        if (!folder.is_directory() || folder.path().filename() == "shell") continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string file = entry.path().lexically_relative(tree_root()).generic_string();
            if (core_sources.count(file) || !reach.why_not(file).empty()) continue;
            outside += file + ": needs no window; list it in its folder's add_numeric_core\n";
        }
    }
    EXPECT_EQ(outside, "");
}

}  // namespace
}  // namespace layering
