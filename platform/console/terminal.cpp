#include "platform/console/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/fatal_signals.h"

namespace platform {

namespace {

// Everything the restore function reads is plain static data, written only while
// the fatal signals are blocked, so it never sees a half-written sequence.
struct RestoreState {
    bool armed = false;
    int fd = -1;
    bool have_mode = false;
    termios saved_mode{};
    char sequence[1024] = {};
    std::size_t sequence_length = 0;
};
RestoreState state;

// Run by the fatal-signal handler before the program ends.
void restore_terminal_now() {
    if (!state.armed) return;
    std::size_t done = 0;
    while (done < state.sequence_length) {
        const ssize_t n = ::write(state.fd, state.sequence + done, state.sequence_length - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (state.have_mode) ::tcsetattr(state.fd, TCSANOW, &state.saved_mode);
}

}  // namespace

bool standard_streams_are_terminals() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

void arm_terminal_restore(int fd) {
    end_cleanly_on_fatal_signals();
    FatalSignalsBlocked blocked;
    if (!state.armed) {
        state.fd = fd;
        state.have_mode = ::tcgetattr(fd, &state.saved_mode) == 0;
        state.sequence_length = 0;
        state.armed = true;
        set_signal_restore(restore_terminal_now);
    }
}

void set_terminal_restore_sequence(std::string_view bytes) {
    FatalSignalsBlocked blocked;
    state.sequence_length = std::min(bytes.size(), sizeof state.sequence - 1);
    std::memcpy(state.sequence, bytes.data(), state.sequence_length);
}

void disarm_terminal_restore() {
    FatalSignalsBlocked blocked;
    if (state.armed) {
        set_signal_restore(nullptr);
        state.armed = false;
        state.sequence_length = 0;
    }
}

}  // namespace platform
