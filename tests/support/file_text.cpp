/*
 * Reads files in binary mode, so sizes and tails count the bytes as stored.
 */
#include "tests/support/file_text.h"

#include <fstream>
#include <iterator>

namespace test_support {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string file_tail(const std::string& path, std::size_t length) {
    const std::string text = read_file(path);
    // With length 3000, a 5000-byte text loses its first 2000 bytes.
    return text.size() > length ? text.substr(text.size() - length) : text;
}

}  // namespace test_support
