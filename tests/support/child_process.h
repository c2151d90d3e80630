// Programs the tests start (DRIVANO, VORTELIX, Xvfb, xdotool, tmux): each one
// started directly, never through a shell, known by its process id, waited for
// with a time limit, and ended by that id if it still runs when its owner goes
// away, so a program that hangs fails its test instead of blocking it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

namespace test_support {

struct ChildOptions {
    std::string folder;                    // working folder; "" keeps the test's
    std::vector<std::string> environment;  // "NAME=value", added to or replacing the test's own
    // Where standard output goes ("" for /dev/null), and standard error ("" for
    // the same place as standard output). The paths are taken as the test sees
    // them, not relative to `folder`. Standard input is always /dev/null.
    std::string output_file;
    std::string error_file;
    int output_fd = -1;  // a descriptor standard output goes to, in place of output_file
    int pass_fd = -1;  // a descriptor the child keeps, as its fd 3
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (searched in PATH when it has no slash); the failure says why
    // it cannot.
    common::Result<void> start(const std::vector<std::string>& argv, const ChildOptions& options);

    // The exit status once the child has ended within `limit` (128 + the signal
    // when a signal ended it); nothing when it still runs or was never started.
    std::optional<int> wait_for_exit(std::chrono::milliseconds limit);

    // Ends the child if it still runs: SIGTERM, then SIGKILL after a second.
    void stop();

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }  // -1 when not running

private:
    pid_t pid_ = -1;
};

// The full path of a program found in PATH, or nothing.
std::optional<std::string> find_in_path(const std::string& program);

}  // namespace test_support
