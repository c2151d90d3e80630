#include "platform/fatal_signals.h"

#include <atomic>

#include "platform/files.h"

namespace platform {

namespace {

// The signals whose default action is to end the process (with or without a core
// dump). SIGKILL and SIGSTOP cannot be caught; the real-time signals are added below.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
};

std::atomic<void (*)()> restore_function{nullptr};
std::atomic<bool> installed{false};

template <typename Visit>
void for_each_ending_signal(Visit visit) {
    for (const int s : ending_signals) visit(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) visit(s);
}

void end_as_the_signal_would(int signal_number) {
    if (void (*restore)() = restore_function.load()) restore();
    remove_own_temporaries();
    // The default action again, then the same signal: it is blocked while this
    // handler runs, so it arrives when it is unblocked here.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    _exit(128 + signal_number);  // not reached: the signal has ended the process
}

}  // namespace

void end_cleanly_on_fatal_signals() {
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = end_as_the_signal_would;
    sigemptyset(&action.sa_mask);
    for_each_ending_signal([&](int s) { sigaddset(&action.sa_mask, s); });
    for_each_ending_signal([&](int s) {
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) != 0) return;
        const bool is_default = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (is_default) sigaction(s, &action, nullptr);
    });
}

void fail_writes_instead_of_ending() {
    for (const int s : {SIGPIPE, SIGXFSZ}) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(s, &ignore, nullptr);
    }
}

void set_signal_restore(void (*restore)()) { restore_function.store(restore); }

FatalSignalsBlocked::FatalSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for_each_ending_signal([&](int s) { sigaddset(&set, s); });
    sigprocmask(SIG_BLOCK, &set, &previous_);
}

FatalSignalsBlocked::~FatalSignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform
