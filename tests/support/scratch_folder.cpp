#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>

#include "tests/support/file_text.h"

namespace test_support {

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::string(TOOLKIT_BINARY_DIR) + "/scratch/" + name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;  // a destructor must not throw; a left-over is removed by the next run
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& contents) const {
    std::ofstream(file(name), std::ios::binary) << contents;
}

std::string ScratchFolder::read(const std::string& name) const { return read_file(file(name)); }

bool ScratchFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace test_support
