// One key from the terminal the program was started from, for the workbench's text
// screen (its memory report), read without echo and without waiting for Enter.
#pragma once

namespace platform {

// True when standard input is a terminal; otherwise nobody can press a key there.
bool standard_input_is_terminal();

// Waits for one key on standard input, without echo and line editing, and returns
// its first byte (EOF at the end of the input). The terminal's modes are put back.
int read_terminal_key();

}  // namespace platform
