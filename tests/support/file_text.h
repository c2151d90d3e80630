// Reading a whole file as bytes, for the logs and outputs the tests look at.
#pragma once

#include <string>

namespace test_support {

// The file's contents; "" when it cannot be read.
std::string read_file(const std::string& path);

// The last `length` bytes of the file at most: enough of a long log for a failure message.
std::string file_tail(const std::string& path, std::size_t length = 3000);

}  // namespace test_support
