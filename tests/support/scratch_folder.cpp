/*
 * Gives a test a directory of its own under the build tree, emptied at construction and removed at
 * destruction. Entering it changes the working directory of the whole process until the destructor
 * restores it. Objects with the same name share one directory, so constructing the second wipes
 * the first's files.
 */
#include "tests/support/scratch_folder.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/file_text.h"

namespace test_support {

namespace {

// "Suite.Test", with the slashes of parameterised names made file-name safe.
std::string running_test_name() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no_test";
    // "Sizes/Fft.Runs/3" becomes "Sizes_Fft.Runs_3", one folder instead of nested ones.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

}  // namespace

ScratchFolder::ScratchFolder() : ScratchFolder(running_test_name()) {}

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::string(TOOLKIT_BINARY_DIR) + "/scratch/" + name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;  // a destructor must not throw; a left-over is removed by the next run
    // Leaves the folder before deleting it, so the process does not stay in a removed directory.
    if (!previous_folder_.empty()) std::filesystem::current_path(previous_folder_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::enter() {
    // Only the first call records the folder to return to; a repeated enter() would otherwise
    // record the scratch folder itself.
    if (previous_folder_.empty()) previous_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

void ScratchFolder::write(const std::string& name, const std::string& contents) const {
    std::ofstream(file(name), std::ios::binary) << contents;
}

std::string ScratchFolder::read(const std::string& name) const { return read_file(file(name)); }

bool ScratchFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

void ScratchFolder::remove(const std::string& name) const { std::filesystem::remove(file(name)); }

}  // namespace test_support
