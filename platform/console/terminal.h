// The terminal around the text screen: whether there is one, and putting it back
// when the program is ended by a signal.
//
// While a full-screen program runs, the terminal is in a raw mode with a hidden
// cursor and changed colours. If Ctrl-C, SIGTERM or SIGHUP ends the program in that
// state, the user's shell is left unusable. The guard below saves the terminal's
// mode before the screen is opened and, on one of those signals, writes a prepared
// restore sequence, puts the saved mode back and ends the program with status 1.
// The handler uses only async-signal-safe calls (write, tcsetattr, _exit).
#pragma once

#include <string_view>

namespace platform {

// True when both standard input and standard output are terminals.
bool standard_streams_are_terminals();

// Saves the mode of the terminal on `fd` and installs the signal handlers. Nothing
// is written on a signal until a restore sequence is set.
void arm_terminal_restore(int fd);

// The bytes to send to the terminal on a signal (at most 1023 are kept).
void set_terminal_restore_sequence(std::string_view bytes);

// Puts the previous signal handlers back; the terminal is in order again.
void disarm_terminal_restore();

}  // namespace platform
