// The program-wide fatal exit of DRIVANO: restores the text screen, prints the
// message and two line feeds ("%s\n\n") on standard output, exits with status 1.
#pragma once

#include <string_view>

namespace drivano {

class StatusDisplay;

// The display to restore before a fatal message (none before it is set up).
void set_fatal_error_display(StatusDisplay* display);

[[noreturn]] void fatal_error(std::string_view message);

}  // namespace drivano
