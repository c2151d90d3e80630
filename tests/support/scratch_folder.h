// A fresh, empty folder for one test under the build folder's scratch/, removed
// with everything in it when the test ends.
#pragma once

#include <string>

namespace test_support {

class ScratchFolder {
public:
    // Left-overs of an earlier run under the same name are removed first.
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace test_support
