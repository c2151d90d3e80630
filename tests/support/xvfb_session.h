// An X server of its own for a test: Xvfb on a display number it picks itself
// (-displayfd), so it never meets another server, ended by its process id with
// the session; and the xdotool calls the tests make to find the program's window
// and type into it. Every wait has a time limit.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "tests/support/child_process.h"

namespace test_support {

class XvfbSession {
public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Starts Xvfb with one screen of width by height at 24 bits and waits until
    // it answers; the failure says why it does not.
    common::Result<void> start(int width, int height);

    const std::string& display() const { return display_; }  // ":91"
    // What a program started on this display adds to its environment.
    std::vector<std::string> environment() const { return {"DISPLAY=" + display_}; }

    // The first shown window whose name is exactly `name`, waiting for it up to `limit`,
    // or until `gone` says the program that should open it has ended.
    std::optional<unsigned long> find_window(const std::string& name, std::chrono::milliseconds limit,
                                             const std::function<bool()>& gone = {}) const;
    // Gives the window the keyboard focus and waits until it has it.
    bool focus(unsigned long window) const;
    // Focuses the window and types `text`, one key per character `delay_ms` apart.
    bool type(unsigned long window, const std::string& text, int delay_ms = 60) const;
    // Focuses the window and presses the key named as xdotool names it ("Return").
    bool press(unsigned long window, const std::string& key_name) const;
    // Moves the pointer to (x, y) of the window and clicks the left button.
    bool click(unsigned long window, int x, int y) const;
    // Resizes the window to width by height, as a user dragging its frame.
    bool resize(unsigned long window, int width, int height) const;

private:
    common::Result<void> start_once(const std::string& screen);
    bool xdotool(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) const;

    ChildProcess server_;
    std::string display_;
};

}  // namespace test_support
