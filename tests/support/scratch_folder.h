// A fresh, empty folder for one test under the build folder's scratch/, removed
// with everything in it when the test ends. Made without a name it is named after
// the running test, so tests that run at the same time never share one.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class ScratchFolder {
public:
    // Named after the running GoogleTest test.
    ScratchFolder();
    // Left-overs of an earlier run under the same name are removed first.
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder the current one until it is removed, for code that opens its
    // files by bare name as the programs do.
    void enter();

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    void remove(const std::string& name) const;

private:
    std::string path_;
    std::filesystem::path previous_folder_;  // set by enter()
};

}  // namespace test_support
