#include "platform/console/terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int guarded_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int guarded_count = sizeof guarded_signals / sizeof guarded_signals[0];

// Everything the handler reads is plain static data, written only while the
// signals are blocked, so the handler never sees a half-written sequence.
struct RestoreState {
    bool armed = false;
    int fd = -1;
    bool have_mode = false;
    termios saved_mode{};
    char sequence[1024] = {};
    std::size_t sequence_length = 0;
    struct sigaction previous[guarded_count] = {};
};
RestoreState state;

void restore_and_exit(int) {
    if (state.sequence_length > 0) {
        std::size_t done = 0;
        while (done < state.sequence_length) {
            const ssize_t n = ::write(state.fd, state.sequence + done, state.sequence_length - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    if (state.have_mode) ::tcsetattr(state.fd, TCSANOW, &state.saved_mode);
    ::_exit(1);
}

void block_guarded(sigset_t* old) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : guarded_signals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, old);
}

}  // namespace

bool standard_streams_are_terminals() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

void arm_terminal_restore(int fd) {
    sigset_t old;
    block_guarded(&old);
    if (!state.armed) {
        state.fd = fd;
        state.have_mode = ::tcgetattr(fd, &state.saved_mode) == 0;
        state.sequence_length = 0;
        struct sigaction action {};
        action.sa_handler = restore_and_exit;
        sigemptyset(&action.sa_mask);
        for (int s : guarded_signals) sigaddset(&action.sa_mask, s);
        for (int i = 0; i < guarded_count; ++i) sigaction(guarded_signals[i], &action, &state.previous[i]);
        state.armed = true;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void set_terminal_restore_sequence(std::string_view bytes) {
    sigset_t old;
    block_guarded(&old);
    state.sequence_length = std::min(bytes.size(), sizeof state.sequence - 1);
    std::memcpy(state.sequence, bytes.data(), state.sequence_length);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void disarm_terminal_restore() {
    sigset_t old;
    block_guarded(&old);
    if (state.armed) {
        for (int i = 0; i < guarded_count; ++i) sigaction(guarded_signals[i], &state.previous[i], nullptr);
        state.armed = false;
        state.sequence_length = 0;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace platform
