// A folder of its own for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace exponents_test {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        // create_directory returns false when the name is already taken, so another is drawn;
        // other failures throw and end the loop.
        for (;;) {
            path_ = std::filesystem::temp_directory_path() /
                    ("exponents_test_" + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }

    void write(const std::string& name, std::string_view contents) const {
        // Binary mode keeps line ends and control bytes exactly as the test gives them.
        std::ofstream out(path_ / name, std::ios::binary);
        out << contents;
    }
    void remove(const std::string& name) const { std::filesystem::remove(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace exponents_test
