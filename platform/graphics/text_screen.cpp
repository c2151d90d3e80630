#include "platform/graphics/text_screen.h"

#include <cstdio>

#include <unistd.h>

namespace platform {

void restore_text_screen() {
    if (!isatty(STDOUT_FILENO)) return;
    // Default colours, clear the screen, cursor home.
    std::fputs("\x1b[0m\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
}

}  // namespace platform
