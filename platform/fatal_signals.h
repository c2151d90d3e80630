// Ending the program on a signal as that signal would, after putting right what
// the program changed outside itself.
//
// Every signal whose default action ends the program (SIGINT, SIGQUIT, SIGTERM,
// SIGHUP, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, the faults, the real-time signals ...)
// gets a handler that first runs the restore function set below (the terminal's
// mode and screen), then removes the safe writer's temporary files of this process,
// and then ends the program with the same signal, so that the parent sees exactly
// what it would have seen without the handler (status 128 + n in a shell, a core
// dump where the signal dumps one). Signals that are ignored or handled by someone
// else when the handlers are installed (nohup's SIGHUP, a sanitizer's SIGSEGV) are
// left as they are. The handler makes only async-signal-safe calls.
#pragma once

#include <signal.h>

namespace platform {

// Installs the handlers; calling it again changes nothing.
void end_cleanly_on_fatal_signals();

// Lets a write that cannot go on fail with its error instead of ending the
// program: SIGPIPE (the reader of a pipe has gone) and SIGXFSZ (the file-size limit
// is reached) are ignored, so that the write returns EPIPE or EFBIG to its caller.
// Call it before end_cleanly_on_fatal_signals, which then leaves both alone.
void fail_writes_instead_of_ending();

// The function the handler runs first, or nullptr for none. It must be
// async-signal-safe.
void set_signal_restore(void (*restore)());

// Blocks the fatal signals for the lifetime of the guard, so that data the restore
// function reads is never seen half written.
class FatalSignalsBlocked {
public:
    FatalSignalsBlocked();
    ~FatalSignalsBlocked();
    FatalSignalsBlocked(const FatalSignalsBlocked&) = delete;
    FatalSignalsBlocked& operator=(const FatalSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace platform
