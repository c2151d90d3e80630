/*
 * Runs a program for the tests in two ways and gives each test a folder to work in. Without a
 * terminal, a forked child writes its output to files, which are read back once it has ended or
 * been killed at its limit. With a terminal, the program runs in a tmux server of its own, and
 * every look, key press and status query is a separate tmux command sent through the shell.
 * Waiting is done by polling against a steady clock in both cases.
 */
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The pointers lead into the strings of `arguments`, which must outlive the result; execv needs
// the null at the end.
std::vector<char*> argv_of(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Gives the exit status, or -1 for a child ended by a signal or by the limit. After the kill a
// blocking waitpid collects the child, so no zombie stays behind.
int wait_with_limit(int pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        int done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::string drivano_binary() { return std::string(TOOLKIT_BINARY_DIR) + "/bin/DRIVANO"; }

// `folder` should be absolute, because the child opens the capture files after changing directory
// and the parent reads them without doing so. execv does not search PATH, so the first argument
// must be a path.
ProcessResult run_process(const std::vector<std::string>& arguments, const std::string& folder,
                          std::chrono::seconds limit) {
    // Output goes to files so that a large output can never block the child.
    const std::string out_name = folder + "/.stdout.capture";
    const std::string err_name = folder + "/.stderr.capture";
    int pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) _exit(127);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
        auto argv = argv_of(arguments);
        ::execv(argv[0], argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent. A program that
        // cannot be started thus shows up as status 127.
        _exit(127);
    }
    ProcessResult result;
    result.exit_status = wait_with_limit(pid, limit);
    std::ifstream out(out_name, std::ios::binary), err(err_name, std::ios::binary);
    std::stringstream o, e;
    o << out.rdbuf();
    e << err.rdbuf();
    result.out = o.str();
    result.err = e.str();
    // Removed so that the captures do not turn up among the files the program left in the folder.
    std::remove(out_name.c_str());
    std::remove(err_name.c_str());
    return result;
}

namespace {

// Quotes one word for the shell that tmux starts the program with.
std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : word) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Only standard output comes back; a command that could not be started looks like one that printed
// nothing.
std::string run_shell(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
        ::pclose(pipe);
    }
    return text;
}

}  // namespace

bool TmuxSession::available() { return run_shell("command -v tmux").find("tmux") != std::string::npos; }

// The process id in the socket name keeps test programs running at once on separate servers.
TmuxSession::TmuxSession(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& folder, const std::string& environment)
    : socket_("toolkit-test-" + name + "-" + std::to_string(::getpid())),
      log_(folder + "/.terminal-" + name + ".log") {
    // The program waits for the signal "go" so that the log sees its very first output.
    std::string command = "tmux -L " + socket_ + " wait-for go; cd " + shell_quoted(folder) +
                          " && exec env TERM=xterm-256color " + environment;
    // Arguments are quoted one by one, while `environment` goes in unquoted so that it can hold
    // several NAME=value words.
    for (const auto& a : arguments) command += " " + shell_quoted(a);
    tmux("-f /dev/null new-session -d -x 80 -y 25 " + shell_quoted(command));
    // Keeps the pane after the program ends, so that its last screen and exit status can still be
    // read. This must be set before the program is let go.
    tmux("set-option -g remain-on-exit on");
    tmux("pipe-pane -o " + shell_quoted("cat >> " + shell_quoted(log_)));
    tmux("wait-for -S go");
}

std::string TmuxSession::raw_output() const {
    std::ifstream in(log_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& command) {
    return run_shell("tmux -L " + socket_ + " " + command + " 2>/dev/null");
}

std::string TmuxSession::screen() { return tmux("capture-pane -p"); }

// Trailing line ends are cut so that callers can compare the value directly, as wait_exit does
// with "1".
std::string TmuxSession::query(const std::string& format) {
    std::string value = tmux("display-message -p " + shell_quoted(format));
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

// The screen is looked at once even with a limit of zero. `text` has to fit on one row, since rows
// are separated by newlines.
bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (screen().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void TmuxSession::press(const std::string& tmux_key) { tmux("send-keys " + tmux_key); }

int TmuxSession::wait_exit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        // The status shows a moment after the pane is marked dead: poll until it does.
        if (query("#{pane_dead}") == "1") {
            const std::string status = query("#{pane_dead_status}");
            // Only digits reach stoi, which would throw on an empty text; otherwise the loop looks
            // again.
            if (!status.empty() && status.find_first_not_of("0123456789") == std::string::npos) {
                return std::stoi(status);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

// Clears what an earlier run left behind. Two live objects must not share a name, or the second
// would delete the first one's files.
ScratchFolder::ScratchFolder(const std::string& name) {
    path_ = std::string(TOOLKIT_BINARY_DIR) + "/scratch/" + name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& name, const std::string& contents) const {
    // The temporary stream closes at the end of the statement, so the contents are written out
    // before a program is started on them.
    std::ofstream(file(name), std::ios::binary) << contents;
}

// A missing file reads as empty text, so use exists() to tell the two apart.
std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ScratchFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace testing_support
