// Programs started by the end-to-end tests (Xvfb, the workbench, DRIVANO,
// xdotool): each one started directly, never through a shell, known by its process
// id, waited for with a time limit, and ended by that id if it is still running
// when its owner goes away.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ChildOptions {
    std::string folder;                    // working folder; "" keeps the test's
    std::vector<std::string> environment;  // "NAME=value" added to the test's own
    std::string output_file;               // standard output and error; "" for /dev/null
    int pass_fd = -1;                      // a descriptor the child keeps, as fd 3
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (searched in PATH). False, with the reason in `error`, when it cannot.
    bool start(const std::vector<std::string>& argv, const ChildOptions& options, std::string& error);

    // The exit status once the child has ended within `limit`; nothing otherwise.
    std::optional<int> wait_for_exit(std::chrono::milliseconds limit);

    // Ends the child if it still runs: SIGTERM, then SIGKILL after a second.
    void stop();

    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Runs a program to its end within `limit` and returns its standard output, or
// nothing when it could not start, failed or took too long (it is ended then).
std::optional<std::string> run_for_output(const std::vector<std::string>& argv, const ChildOptions& options,
                                          std::chrono::milliseconds limit);

// The full path of a program found in PATH, or nothing.
std::optional<std::string> find_in_path(const std::string& program);

}  // namespace e2e
