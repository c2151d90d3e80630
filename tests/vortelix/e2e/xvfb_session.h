// An X server of its own for a test: Xvfb on a free display number, started and
// stopped by the test, and the few xdotool calls the tests make. Every wait is
// limited in time, so a missing window or a program that hangs fails the test
// instead of blocking it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace e2e {

// Runs a command through the shell; its exit status.
int run_command(const std::string& command);
// Its standard output.
std::string command_output(const std::string& command);
// True when `program` is found on the PATH.
bool tool_installed(const std::string& program);
// Quotes a text for the shell.
std::string shell_quoted(const std::string& text);

// Polls `done` every 50 ms until it holds or `limit` has passed.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit);

class XvfbSession {
public:
    // Starts Xvfb with one screen of width by height at 24 bits; check started().
    XvfbSession(int width, int height);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& display() const { return display_; }  // ":91"

    // "DISPLAY=:91 " to put before a command.
    std::string environment() const { return "DISPLAY=" + display_ + " "; }

    // The first window whose name is exactly `name`, waiting for it up to `limit`.
    std::optional<unsigned long> find_window(const std::string& name, std::chrono::milliseconds limit) const;
    // Gives the window the keyboard focus and types `text` (one key per character,
    // `delay_ms` apart); "Return" and "Escape" go through send_key.
    bool type(unsigned long window, const std::string& text, int delay_ms = 60) const;
    bool send_key(unsigned long window, const std::string& key_name) const;

private:
    std::string display_;
    long pid_ = 0;
};

}  // namespace e2e
