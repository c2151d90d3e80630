/*
 * Drives an X server and its windows through shell commands. The constructor starts Xvfb in the
 * background, learns its process id from the shell and keeps number and id only once a client call
 * gets an answer. The other calls put the display in front of an xdotool command and read its exit
 * status or output, and the destructor kills the server by the kept id.
 */
#include "xvfb_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace e2e {

int run_command(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1) return -1;
    // A shell ended by a signal has no exit status, so it counts as -1 too and can't pass for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string command_output(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

bool tool_installed(const std::string& program) {
    return run_command("command -v " + program + " >/dev/null 2>&1") == 0;
}

std::string shell_quoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote can't stand inside single quotes: the text is closed, an escaped quote added
    // and the text reopened, so it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a limit of
        // zero. A call in progress isn't cut short, which is why the commands polled here carry
        // their own timeout.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

XvfbSession::XvfbSession(int width, int height) {
    namespace fs = std::filesystem;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // A display number nobody uses: neither its socket nor its lock file exists.
    // Another server may take the same number at the same moment, so a server
    // that does not come up is given up and the next number tried.
    int starts = 0;
    // The random start, 90 to 139, makes it less likely that tests running together try the same
    // number. Numbers already in use count towards the 60 scanned but not towards the four starts.
    for (int number = 90 + static_cast<int>(std::random_device{}() % 50), scanned = 0; scanned < 60 && starts < 4;
         ++number, ++scanned) {
        const std::string n = std::to_string(number);
        if (fs::exists("/tmp/.X11-unix/X" + n) || fs::exists("/tmp/.X" + n + "-lock")) continue;
        ++starts;
        // The server's output must be redirected: it would otherwise hold the pipe open, and
        // command_output would wait for its end instead of returning after the echoed id.
        const std::string pid_text = command_output("Xvfb :" + n + " -screen 0 " + screen +
                                                    " -nolisten tcp >/dev/null 2>&1 & echo $!");
        const long pid = std::strtol(pid_text.c_str(), nullptr, 10);
        if (pid <= 0) continue;
        const std::string probe = "DISPLAY=:" + n + " timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1";
        if (wait_until([&] { return run_command(probe) == 0; }, std::chrono::seconds(10))) {
            display_ = ":" + n;
            pid_ = pid;
            return;
        }
        run_command("kill " + std::to_string(pid) + " 2>/dev/null");
    }
}

XvfbSession::~XvfbSession() {
    // The id is still 0 when no server came up, and then there is nothing to kill.
    if (pid_ > 0) run_command("kill " + std::to_string(pid_) + " 2>/dev/null");
}

std::optional<unsigned long> XvfbSession::find_window(const std::string& name, std::chrono::milliseconds limit) const {
    std::optional<unsigned long> window;
    const std::string command =
        environment() + "timeout 5 xdotool search --name " + shell_quoted("^" + name + "$") + " 2>/dev/null";
    wait_until(
        [&] {
            const std::string found = command_output(command);
            // Only the first id printed is read; empty output converts to 0, which means not found
            // yet and keeps the polling going.
            const unsigned long id = std::strtoul(found.c_str(), nullptr, 10);
            if (id != 0) window = id;
            return window.has_value();
        },
        limit);
    return window;
}

bool XvfbSession::type(unsigned long window, const std::string& text, int delay_ms) const {
    const std::string id = std::to_string(window);
    // xdotool type is given no window here, so the keys go to whichever has the focus; if focusing
    // fails, nothing is typed.
    return run_command(environment() + "timeout 10 xdotool windowfocus --sync " + id + " >/dev/null 2>&1") == 0 &&
           run_command(environment() + "timeout 30 xdotool type --delay " + std::to_string(delay_ms) + " " +
                       shell_quoted(text) + " >/dev/null 2>&1") == 0;
}

bool XvfbSession::send_key(unsigned long window, const std::string& key_name) const {
    const std::string id = std::to_string(window);
    return run_command(environment() + "timeout 10 xdotool windowfocus --sync " + id + " >/dev/null 2>&1") == 0 &&
           run_command(environment() + "timeout 10 xdotool key " + key_name + " >/dev/null 2>&1") == 0;
}

}  // namespace e2e
