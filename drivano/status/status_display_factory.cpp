#include "drivano/status/status_display_factory.h"

#include "drivano/status/console_status.h"
#include "drivano/status/plain_status.h"
#include "platform/clock.h"
#include "platform/console/curses_console.h"
#include "platform/console/terminal.h"

namespace drivano {

namespace {

// What the terminal display owns. A base class, so it is built before the
// ConsoleStatus that refers to it and destroyed after it.
struct TerminalParts {
    std::unique_ptr<platform::CursesConsole> console;
    platform::SystemClock clock;
};

class TerminalStatus final : private TerminalParts, public ConsoleStatus {
public:
    explicit TerminalStatus(std::unique_ptr<platform::CursesConsole> opened)
        : TerminalParts{std::move(opened), {}}, ConsoleStatus(*console, console->keys(), clock) {}
};

struct PlainParts {
    platform::SystemClock clock;
};

class StderrStatus final : private PlainParts, public PlainStatus {
public:
    StderrStatus() : PlainStatus(clock, stderr) {}
};

}  // namespace

std::unique_ptr<StatusDisplay> open_status_display(int message_pause_ms) {
    if (platform::standard_streams_are_terminals()) {
        if (auto console = platform::CursesConsole::open()) {
            auto display = std::make_unique<TerminalStatus>(std::move(console));
            display->set_message_pause_ms(message_pause_ms);
            return display;
        }
    }
    return std::make_unique<StderrStatus>();
}

}  // namespace drivano
