// Choosing DRIVANO's status display for the place the program runs in.
#pragma once

#include <memory>

#include "drivano/status/status_display.h"

namespace drivano {

// The status screen on the terminal when standard input and output are terminals
// and the terminal can be opened (its type is known and it can place the cursor);
// otherwise plain lines on standard error. The display owns its console, keyboard
// and clock; destroying it gives the terminal back. The screen pauses
// `message_pause_ms` after each status message; plain lines never pause.
std::unique_ptr<StatusDisplay> open_status_display(int message_pause_ms);

}  // namespace drivano
