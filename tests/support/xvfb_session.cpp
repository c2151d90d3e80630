#include "tests/support/xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <sstream>

#include "tests/support/run_process.h"
#include "tests/support/wait_until.h"

namespace test_support {

using namespace std::chrono_literals;

namespace {

// Reads the line Xvfb writes to the pipe once it is ready: its display number.
// "" when none comes within `limit` or the pipe closes first.
std::string read_display_number(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
        pollfd poll_fd{fd, POLLIN, 0};
        if (::poll(&poll_fd, 1, 200) > 0) {
            char c;
            if (::read(fd, &c, 1) != 1) break;
            line += c;
        }
    }
    const std::size_t end = line.find('\n');
    return end == std::string::npos ? "" : line.substr(0, end);
}

}  // namespace

common::Result<void> XvfbSession::start(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb skips display numbers whose lock another server holds; should one still
    // fail to come up, it is ended and started again, three times at most.
    common::Result<void> started = common::Failure{"not started"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        started = start_once(screen);
        if (started) break;
        server_.stop();
        display_.clear();
    }
    return started;
}

common::Result<void> XvfbSession::start_once(const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) return common::Failure{"no pipe for the display number"};
    // Only the write end goes to Xvfb; the read end is not left open in it or in
    // the programs started later.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ChildOptions options;
    options.pass_fd = fds[1];
    // Without -noreset the server resets whenever its last client leaves (each
    // xdotool call is a client), and a program connecting at that moment is refused.
    const common::Result<void> spawned =
        server_.start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, options);
    ::close(fds[1]);
    const std::string number = spawned ? read_display_number(fds[0], 20s) : "";
    ::close(fds[0]);
    if (!spawned) return spawned;
    if (number.empty()) return common::Failure{"Xvfb gave no display number"};
    display_ = ":" + number;
    // The number comes when the server listens; a first request proves it answers.
    if (!wait_until([&] { return xdotool({"getdisplaygeometry"}, 5s); }, 10s, 200ms)) {
        return common::Failure{"Xvfb on " + display_ + " does not answer"};
    }
    return {};
}

bool XvfbSession::xdotool(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildOptions options;
    options.environment = environment();
    return run_process(argv, options, limit).exit_status == 0;
}

std::optional<unsigned long> XvfbSession::find_window(const std::string& name, std::chrono::milliseconds limit,
                                                      const std::function<bool()>& gone) const {
    std::optional<unsigned long> window;
    ChildOptions options;
    options.environment = environment();
    wait_until(
        [&] {
            const auto found = run_for_output({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}, options, 5s);
            std::istringstream ids(found.value_or(""));
            unsigned long id = 0;
            if (ids >> id && id != 0) window = id;
            return window.has_value() || (gone && gone());
        },
        limit, 200ms);
    return window;
}

bool XvfbSession::focus(unsigned long window) const {
    return xdotool({"windowfocus", "--sync", std::to_string(window)}, 10s);
}

bool XvfbSession::type(unsigned long window, const std::string& text, int delay_ms) const {
    return focus(window) && xdotool({"type", "--delay", std::to_string(delay_ms), text}, 30s);
}

bool XvfbSession::press(unsigned long window, const std::string& key_name) const {
    return focus(window) && xdotool({"key", key_name}, 10s);
}

bool XvfbSession::click(unsigned long window, int x, int y) const {
    return focus(window) && xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x),
                                     std::to_string(y), "click", "1"},
                                    10s);
}

bool XvfbSession::resize(unsigned long window, int width, int height) const {
    return xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(width), std::to_string(height)},
                   10s);
}

}  // namespace test_support
