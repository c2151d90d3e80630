// The terminal the workbench was started from, as its text screen: after the
// graphics window closes it is left clean, in its own light grey on black, for the
// messages printed at the end. Nothing is written when standard output is not a
// terminal (a pipe, a file, a test).
#pragma once

namespace platform {

// Resets the terminal's colours to its defaults and clears it.
void restore_text_screen();

}  // namespace platform
