// The run driver: the fixed sequence of every DRIVANO run, for the three forms of
// the command line. Ends the program through fatal_error on any failure.
#pragma once

#include <string>

#include "drivano/command_line.h"
#include "drivano/status/status_display.h"

namespace drivano {

// What the command line asked for, after its files were recognised.
struct Invocation {
    CommandForm form = CommandForm::usage;
    RunSpec single_run;             // single_run: filled from the eight arguments
    std::string batch_text;         // batch_file: the whole file, read at recognition
    std::string batch_root;         // batch_file
    std::string continuation_name;  // continuation_file: the upper-cased argument
};

// Recognises the form and reads a batch file; prints nothing. Ends through
// fatal_error when a named batch file cannot be read or an argument is out of range.
Invocation recognise_invocation(int argument_count, const char* const* arguments);

// Runs every run of the invocation on the display and returns the exit status (0).
// A run stopped with Esc saves the continuation file and ends the program (status 0).
int run_invocation(Invocation& invocation, StatusDisplay& display);

}  // namespace drivano
