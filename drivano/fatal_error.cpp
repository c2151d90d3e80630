/*
 * Ends the program with a message, after restoring the text screen.
 */
#include "drivano/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivano/status/status_display.h"

namespace drivano {

namespace {
// Not owned; main clears it before the display is destroyed.
StatusDisplay* current_display = nullptr;
}

void set_fatal_error_display(StatusDisplay* display) { current_display = display; }

void fatal_error(std::string_view message) {
    if (current_display) current_display->restore_text_screen();
    // A string_view may lack the terminating null that %s needs.
    std::printf("%s\n\n", std::string(message).c_str());
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace drivano
