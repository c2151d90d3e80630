/*
 * Joins names onto the build folder's path without checking that the file exists; artifact_path
 * also creates its folder, so a test can write there at once.
 */
#include "tests/support/build_tree.h"

#include <filesystem>

namespace test_support {

std::string built_program(const std::string& name) {
    return (std::filesystem::path(TOOLKIT_BINARY_DIR) / "bin" / name).string();
}

std::string artifact_path(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TOOLKIT_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace test_support
