// Running the real DRIVANO binary from the tests: with pipes (no terminal, the
// plain mode) or in a pseudo-terminal of 80 by 25 (the status screen).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

std::string drivano_binary();

struct ProcessResult {
    int exit_status = -1;  // -1: killed or did not end in time
    std::string out;
    std::string err;
};

// Runs `arguments` (argv[0] first) in `folder` with standard input from
// /dev/null and the output captured; kills it after `limit`.
ProcessResult run_process(const std::vector<std::string>& arguments, const std::string& folder,
                          std::chrono::seconds limit = std::chrono::seconds(120));

// A program running in its own tmux server, in a terminal of 80 by 25: the test
// reads the screen as a terminal shows it and types keys.
class TmuxSession {
public:
    TmuxSession(const std::string& name, const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& environment = "");
    ~TmuxSession();
    static bool available();
    std::string screen();  // the visible 25 lines
    // Polls the screen until `text` shows (true) or the time is up (false).
    bool wait_for(const std::string& text, std::chrono::milliseconds limit);
    void press(const std::string& tmux_key);  // e.g. "Escape"
    // The program's exit status once it has ended, or -1 after `limit`.
    int wait_exit(std::chrono::milliseconds limit);
    std::string query(const std::string& format);  // tmux display-message -p
    // Everything the program wrote to the terminal since shortly after its start.
    std::string raw_output() const;

private:
    std::string tmux(const std::string& command);
    std::string socket_;
    std::string log_;
};

// A fresh empty folder under the build tree, removed with its files at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace testing_support
