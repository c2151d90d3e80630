// A program running in a tmux server of its own, in a terminal of 80 by 25: the
// test reads the screen as a terminal shows it, types keys, reads everything the
// program wrote to the terminal, and gets its exit status. Every tmux call has a
// time limit, and the server is ended with the session.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

class TmuxSession {
public:
    // Starts `arguments` (argv[0] first) in `folder`; `environment` is put before
    // it as "NAME=value NAME=value".
    TmuxSession(const std::string& name, const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& environment = "");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // True when tmux is installed; a test skips itself otherwise.
    static bool available();

    std::string screen();  // the visible 25 lines
    // Polls the screen until `text` shows (true) or the time is up (false).
    bool wait_for(const std::string& text, std::chrono::milliseconds limit);
    void press(const std::string& tmux_key);  // e.g. "Escape"
    // The keys in one send-keys, written to the terminal at once: they arrive together.
    void press_together(const std::vector<std::string>& tmux_keys);
    // The program's exit status once it has ended, or -1 after `limit`.
    int wait_exit(std::chrono::milliseconds limit);
    // Everything the program wrote to the terminal since shortly after its start.
    std::string raw_output() const;
    // The process id of the running program, or -1 when it cannot be found.
    int program_pid();
    // "stty -a" of the pane's terminal taken right after the program ended (empty
    // before): the modes the program left behind.
    std::string terminal_modes_after_exit() const;

private:
    std::string tmux(const std::vector<std::string>& arguments);
    std::string socket_;
    std::string log_;
    std::string status_file_;  // where the pane's shell writes the program's exit status
    std::string modes_file_;   // where it writes the terminal's modes after the program
};

}  // namespace test_support
