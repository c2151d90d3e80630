// format_text: printf into a std::string of exactly the length the text needs.
//
// The compiler checks the arguments against the pattern as it does for printf, and
// the text is never cut short, however long the numbers or names in it are.
#pragma once

#include <string>

namespace common {

std::string format_text(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace common
