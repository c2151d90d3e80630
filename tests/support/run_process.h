// Running a program to its end within a time limit and collecting what it
// printed: the DRIVANO command-line tests and the tools the window tests call.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace test_support {

struct ProcessResult {
    int exit_status = -1;  // -1: it could not start or did not end in time (it is ended then)
    std::string out;
    std::string err;
};

// Runs argv with `options` (their output files are replaced by capture files of
// its own) and returns its exit status and both outputs.
ProcessResult run_process(const std::vector<std::string>& argv, const ChildOptions& options,
                          std::chrono::milliseconds limit);

// The same in `folder`, with nothing else changed.
ProcessResult run_process(const std::vector<std::string>& argv, const std::string& folder,
                          std::chrono::milliseconds limit = std::chrono::seconds(120));

// Its standard output when it ended with status 0 within `limit`; nothing otherwise.
std::optional<std::string> run_for_output(const std::vector<std::string>& argv, const ChildOptions& options,
                                          std::chrono::milliseconds limit);

}  // namespace test_support
