// The terminal around the text screen: whether there is one, and putting it back
// when the program is ended by a signal.
//
// While a full-screen program runs, the terminal is in a raw mode with a hidden
// cursor and changed colours, on the alternate screen. If a signal ends the
// program in that state, the user's shell is left unusable. The guard below saves
// the terminal's mode before the screen is opened; on any signal that ends the
// program (platform/fatal_signals.h) it writes a prepared restore sequence and puts
// the saved mode back before the program ends as the signal would.
#pragma once

#include <string_view>

namespace platform {

// True when both standard input and standard output are terminals.
bool standard_streams_are_terminals();

// Saves the mode of the terminal on `fd` and installs the fatal-signal handlers.
// Nothing is written on a signal until a restore sequence is set.
void arm_terminal_restore(int fd);

// The bytes to send to the terminal on a signal (at most 1023 are kept).
void set_terminal_restore_sequence(std::string_view bytes);

// The terminal is in order again: a signal no longer touches it.
void disarm_terminal_restore();

}  // namespace platform
