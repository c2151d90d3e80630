#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <filesystem>

#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/run_process.h"
#include "tests/support/wait_until.h"

namespace test_support {

namespace {

// Quotes one word for the shell that tmux runs the program and the log with.
std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string without_line_end(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

bool TmuxSession::available() { return find_in_path("tmux").has_value(); }

TmuxSession::TmuxSession(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& folder, const std::string& environment)
    : socket_("toolkit-test-" + name + "-" + std::to_string(::getpid())),
      log_(folder + "/.terminal-" + name + ".log"),
      status_file_(folder + "/.terminal-" + name + ".status"),
      modes_file_(folder + "/.terminal-" + name + ".modes") {
    std::filesystem::remove(status_file_);
    std::filesystem::remove(modes_file_);
    // The program waits for the signal "go" so that the log sees its very first output.
    // The shell in the pane writes the exit status to a file: tmux does not always
    // notice at once that a pane's program has ended (seen with the sanitizer builds).
    // A program ended by a signal leaves no core file in the test's folder.
    std::string command = "ulimit -c 0; tmux -L " + socket_ + " wait-for go; cd " + shell_quoted(folder) +
                          " && env TERM=xterm-256color " + environment;
    for (const auto& a : arguments) command += " " + shell_quoted(a);
    command += "; status=$?; stty -a > " + shell_quoted(modes_file_) + " 2>&1; echo $status > " +
               shell_quoted(status_file_);
    tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", command});
    tmux({"set-option", "-g", "remain-on-exit", "on"});
    tmux({"pipe-pane", "-o", "cat >> " + shell_quoted(log_)});
    tmux({"wait-for", "-S", "go"});
}

TmuxSession::~TmuxSession() {
    tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove(status_file_, ignored);
}

std::string TmuxSession::raw_output() const { return read_file(log_); }

std::string TmuxSession::terminal_modes_after_exit() const { return read_file(modes_file_); }

int TmuxSession::program_pid() {
    // The pane runs a shell whose one child is the program (env replaces itself by it).
    const std::string shell = without_line_end(tmux({"display-message", "-p", "#{pane_pid}"}));
    if (shell.empty() || shell.find_first_not_of("0123456789") != std::string::npos) return -1;
    const std::string children = read_file("/proc/" + shell + "/task/" + shell + "/children");
    const std::size_t end = children.find(' ');
    const std::string first = children.substr(0, end);
    if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(first);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"tmux", "-L", socket_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // What tmux says on standard error (no server yet, no pane) is not screen text.
    return run_process(argv, ChildOptions{}, std::chrono::seconds(10)).out;
}

std::string TmuxSession::screen() { return tmux({"capture-pane", "-p"}); }

bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds limit) {
    return wait_until([&] { return screen().find(text) != std::string::npos; }, limit,
                      std::chrono::milliseconds(20));
}

void TmuxSession::press(const std::string& tmux_key) { tmux({"send-keys", tmux_key}); }

void TmuxSession::press_together(const std::vector<std::string>& tmux_keys) {
    std::vector<std::string> command = {"send-keys"};
    command.insert(command.end(), tmux_keys.begin(), tmux_keys.end());
    tmux(command);
}

int TmuxSession::wait_exit(std::chrono::milliseconds limit) {
    int status = -1;
    wait_until(
        [&] {
            // The shell writes the status with its line end last: a partial line is not taken.
            const std::string text = read_file(status_file_);
            if (text.empty() || text.back() != '\n') return false;
            const std::string digits = without_line_end(text);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
            status = std::stoi(digits);
            return true;
        },
        limit);
    return status;
}

}  // namespace test_support
