/*
 * Picks out source files by extension, reads them whole and turns the target of an include line
 * into a path the layer rules can judge.
 */
#include "tests/layering/source_files.h"

#include <fstream>
#include <sstream>

namespace layering {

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

std::string resolved(const fs::path& root, const fs::path& file, const IncludeLine& include) {
    if (include.angled) return include.target;
    const fs::path beside = file.parent_path() / include.target;
    // Normalizing turns tests/a/../b.h into tests/b.h, so the result begins with its real folder.
    if (fs::exists(root / beside)) return beside.lexically_normal().generic_string();
    return include.target;
}

}  // namespace layering
