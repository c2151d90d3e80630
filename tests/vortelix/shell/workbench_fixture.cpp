/*
 * Joins a file name to the artifacts folder under the build directory, creating that folder first
 * if needed.
 */
#include "workbench_fixture.h"

#include <filesystem>

namespace shell_testing {

std::string artifact_path(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TOOLKIT_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace shell_testing
