/*
 * Takes a terminal out of line mode for one blocking single-byte read and then restores the saved
 * modes; input that is no terminal is read as it stands.
 */
#include "platform/terminal_key.h"

#include <cerrno>
#include <cstdio>

#include <termios.h>
#include <unistd.h>

namespace platform {

bool standard_input_is_terminal() { return isatty(STDIN_FILENO) == 1; }

int read_terminal_key() {
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char byte = 0;
    ssize_t got;
    // A read broken off by a signal is tried again, so it is not taken for the end of the input.
    do {
        got = read(STDIN_FILENO, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got == 1 ? byte : EOF;
}

}  // namespace platform
