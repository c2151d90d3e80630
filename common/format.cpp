#include "common/format.h"

#include <cstdarg>
#include <cstdio>

namespace common {

std::string format_text(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        // vsnprintf writes the terminating zero too: one byte beyond the text,
        // which std::string keeps for it.
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    }
    va_end(arguments);
    return text;
}

}  // namespace common
